/*
 * Gives the review-row tests their surroundings and the model objects they feed to the rows. SetUp
 * puts an image manager into the photo cell's static slot and adds two picture routes to the base
 * fixture's service; TearDown empties that slot before the manager is destroyed. A test passes a
 * definition() to a cell, then settles until the picture has come from the service through the
 * manager into the cell.
 */
#pragma once

#include "app/classes/assignments/AssignmentReviewLayouts.h"
#include "app/classes/assignments/AssignmentStepReviewImageCollectionViewCell.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/content/records/StepModel.h"
#include "app/platform/ImageManager.h"
#include "tests/app/browse/lists/ActivityListsFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>

namespace kuldar::test {

// A student's answer review over the fake content service: the activity lists' world (the real
// activity manager, the shipped layouts and resources) with the review rows' layouts, an image
// cache of the test's own and the service serving one answer picture and refusing another.
class AssignmentReviewFixture : public ActivityListsFixture {
protected:
    // Bare paths, as route() and count() take them; a cell is configured with the full address
    // from pictureUrl().
    static inline const QString servedPicture = QStringLiteral("/media/answers/robot.png");
    static inline const QString refusedPicture = QStringLiteral("/media/answers/refused.png");

    void SetUp() override {
        ActivityListsFixture::SetUp();
        AssignmentReviewLayouts::registerAll();
        images = std::make_unique<ImageManager>(QString::fromStdString((folder / "images").string()));
        AssignmentStepReviewImageCollectionViewCell::setImageManager(images.get());
        service.route("GET", servedPicture, [](const RecordedRequest&) { return FakeReply::raw(200, "image/png", png()); });
        service.route("GET", refusedPicture, [](const RecordedRequest&) { return FakeReply::serviceError(403, 403, "Refused"); });
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"assignmentApproved", "assignment_approved"},
                                                      {"classAssignmentCanceled", "class_assignment_canceled"},
                                                      {"myProgramViewed", "my_program_viewed"},
                                                      {"kuldarProgramViewed", "kuldar_program_viewed"},
                                                      {"communityProgramViewed", "community_program_viewed"}}},
            {QStringLiteral("pageName"), QVariantMap{{"mediaDetails", "media_details"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"programId", "program_id"}}},
        };
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(words)));
    }
    void TearDown() override {
        // The cell class holds a raw pointer, so it is cleared while the manager still exists. The
        // turns after it let work already under way finish before images.reset() destroys the
        // manager.
        AssignmentStepReviewImageCollectionViewCell::setImageManager(nullptr);
        for (int turn = 0; turn < 3; ++turn) settleAll();
        images.reset();
        ActivityListsFixture::TearDown();
    }

    void settleAll() {
        QApplication::processEvents();
        // Jobs run here may post events of their own, which the second processEvents delivers. A
        // longer chain needs several calls, so callers loop.
        queue.runUntilIdle();
        QApplication::processEvents();
    }
    // The last character of the base address is its slash; dropping it keeps "/" +
    // "/media/answers/robot.png" from doubling the slash.
    QString pictureUrl(const QString& path) const { return service.baseUrl().chopped(1) + path; }
    // A small picture, blue all over.
    static QByteArray png() {
        QImage image(40, 30, QImage::Format_RGB32);
        // PNG is lossless, so a test can compare a decoded pixel with Qt::blue exactly.
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // An answer definition of kind `code`; `answer` none leaves it without the student's record.
    static std::shared_ptr<StepAnswerModel> definition(const QString& code, const std::optional<QString>& question,
                                                       const std::optional<QString>& correct, const std::optional<QString>& answer,
                                                       qint64 number = 0) {
        QJsonObject json{{"answer_type", code}};
        // With nullopt the key is left out altogether, while "" is sent as an empty text; the
        // tests tell the two apart.
        if (question) json.insert("question", *question);
        if (correct) json.insert("correct_answer", *correct);
        auto made = StepAnswerModel::fromJson(json);
        // Counted from zero: number 4 is titled "Step 5".
        made->setStepNumber(number);
        // An empty answer still gets a record, so "answered with nothing" differs from "no
        // record".
        if (answer) {
            auto record = std::make_shared<ChallengeAnswerModel>();
            record->setAnswer(*answer);
            made->setChallengeAnswer(record);
        }
        return made;
    }
    static std::shared_ptr<StepModel> step(qint64 order, const std::shared_ptr<StepAnswerModel>& answer) {
        // The id follows from the order, so steps of different order differ in id: order 2 gives
        // "102".
        auto made = StepModel::fromJson(QJsonObject{{"id", QString::number(order + 100)}});
        made->setOrder(order);
        if (answer) made->setStepAnswer(answer);
        return made;
    }
    static std::shared_ptr<ClassStudentModel> student(bool approved, qint64 progress) {
        auto made = std::make_shared<ClassStudentModel>();
        made->setIdentifier(QStringLiteral("st-1"));
        made->setUsername(QStringLiteral("ana.r"));
        made->setChallengeId(QStringLiteral("ch-9"));
        made->setApproved(approved);
        made->setProgress(progress);
        return made;
    }

    // Declared before images, so it is destroyed after it and the cache folder outlives the
    // manager using it.
    kq::test::TemporaryFolder folder{"kq-review"};
    std::unique_ptr<ImageManager> images;
};

}  // namespace kuldar::test
