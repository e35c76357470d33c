// A learner's media sent to the fake content service, part by part, on its own and to an
// activity's gallery; a program assigned to an activity, sent first when it is private.
#include "app/content/records/ContentModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/RobotModelRecord.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Adds a signed-in learner, a public content record with two robots and scripted replies to the
// service fixture.
class MediaUploadsTest : public ServiceContentFixture {
protected:
    void SetUp() override {
        ServiceContentFixture::SetUp();
        signIn("t0k3n");
        content = std::make_shared<ContentModel>();
        content->setTitle("My robot dance");
        content->setContentDescription("It spins");
        content->setIsPublic(true);
        content->setRobots({RobotModelRecord::fromJson(QJsonObject{{"id", 2}, {"name", "Kest"}}),
                            RobotModelRecord::fromJson(QJsonObject{{"id", 5}, {"name", "Zuno"}})});
        // The two addresses answer with different ids, so the id that comes back tells which of
        // them was used.
        service.script("POST", "/api/v1/remixes/", FakeReply::json(QJsonObject{{"id", "m-1"}}));
        service.script("POST", "/api/v1/remixes/gallery/act-7/", FakeReply::json(QJsonObject{{"id", "m-2"}}));
    }
    // Each part as "name", or "name=value" for a field, or "name:file:type" for a file.
    static QStringList partsOf(const RecordedRequest& request) {
        QStringList parts;
        for (const RecordedPart& part : request.parts)
            parts << (part.fileName ? part.name + ":" + *part.fileName + ":" + QString::fromLatin1(part.contentType)
                                    : part.name + "=" + QString::fromUtf8(part.data));
        return parts;
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. The file is closed on
    // return, so its bytes are on disk when the upload reads the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    std::shared_ptr<ContentModel> content;
    int progressCalls = 0;
    // Counts calls and ignores the value; the tests of program assignment rely on the count
    // staying at zero.
    ContentManager::ProgressBlock progress = [this](double) { ++progressCalls; };
};

// Sends the same content three ways to two addresses, six uploads in all. The order of the parts
// is checked from the end: robots last, the media just before them, the text fields ahead of both.
TEST_F(MediaUploadsTest, TheBodysFieldsThenTheMediaThenOneRobotFieldPerRobot) {
    // Neither file has the name or type it is sent under: clip.mov goes out as movie.mp4, and
    // photo.png as image.jpg with the type image/jpeg.
    const QString movie = writeFile("clip.mov", "moov");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString photo = folder.filePath("photo.png");
    ASSERT_TRUE(picture.save(photo));
    struct Case {
        const char* name;
        std::shared_ptr<PHAssetInfo> asset;
        std::optional<QString> media;  // the media part, if any
    };
    const std::vector<Case> cases = {
        {"no media chosen", nullptr, std::nullopt},
        {"a video file", std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(movie), QString(), PHAssetInfo::Video), "media:movie.mp4:video/mp4"},
        {"a photo", std::make_shared<PHAssetInfo>(QUrl(), photo, PHAssetInfo::Image), "media:image.jpg:image/jpeg"},
    };
    for (const bool toActivity : {false, true}) {
        for (const Case& c : cases) {
            // Requests are cleared for each upload, so the single one recorded belongs to this
            // case.
            service.clearRequests();
            content->setAssetInfo(c.asset);
            const QJsonValue reply = valueOf(toActivity ? manager->uploadMediaToActivity("act-7", *content, progress) : manager->uploadMedia(*content, progress));
            EXPECT_EQ(reply.toObject().value("id"), toActivity ? "m-2" : "m-1") << c.name;
            ASSERT_EQ(service.requests().size(), 1) << c.name;
            const RecordedRequest& upload = service.requests().first();
            EXPECT_EQ(upload.method, "POST");
            EXPECT_EQ(upload.path, toActivity ? "/api/v1/remixes/gallery/act-7/" : "/api/v1/remixes/");
            QStringList parts = partsOf(upload);
            EXPECT_TRUE(parts.contains("title=My robot dance")) << c.name;
            EXPECT_TRUE(parts.contains("description=It spins")) << c.name;
            // Guards the two steps below, which count back from the end of the list.
            ASSERT_GE(parts.size(), 2);
            // Robots keep the order in which they were set, 2 before 5, each in a field of its
            // own.
            EXPECT_EQ(parts.mid(parts.size() - 2), (QStringList{"robot[]=2", "robot[]=5"})) << c.name;
            // Taking off the robots brings the media part to the end of the list, if there is one.
            parts.resize(parts.size() - 2);
            if (c.media) {
                EXPECT_EQ(parts.last(), *c.media) << c.name;
                parts.removeLast();
            }
            // What remains must be plain fields. This catches a second media part, a robot out of
            // place, or a media part sent when no media was chosen.
            for (const QString& field : parts) EXPECT_FALSE(field.startsWith("media") || field.startsWith("robot[]")) << c.name << " " << field.toStdString();
        }
    }
}

// A program with either of these statuses is already with the service, so a single PATCH assigns
// it and no program is sent.
TEST_F(MediaUploadsTest, APublishedProgramIsOnlyAssigned) {
    for (const char* status : {"public", "in review"}) {
        service.clearRequests();
        ProgramModelPtr program = ProgramModel::initWithTitle("Maze", 0, false);
        program->setIdentifier("55");
        program->setStatus(QString(status));
        service.script("PATCH", "/api/v1/remixes/my/55/assign/", FakeReply::json(QJsonObject{{"assigned", true}}));
        EXPECT_EQ(valueOf(manager->uploadProgramToActivity("act-7", program, progress)).toObject().value("assigned"), true);
        ASSERT_EQ(service.requests().size(), 1) << status;
        EXPECT_EQ(service.requests().first().method, "PATCH");
        // Compares the whole object, so an additional key in the body would fail.
        EXPECT_EQ(QJsonDocument::fromJson(service.requests().first().body).object(), (QJsonObject{{"activity_id", "act-7"}}));
    }
    // An assignment alone reports no progress.
    EXPECT_EQ(progressCalls, 0);
}

// A program without a published status takes two requests in a fixed order: the update, then the
// assignment under the id that the update returned.
TEST_F(MediaUploadsTest, APrivateProgramIsSentFirstAndAssignedUnderItsUpdatedIdentifier) {
    ProgramModelPtr program = ProgramModel::initWithTitle("Maze", 0, false);
    program->setIdentifier("55");
    program->programFile()->setIdentifier("55");
    ProgramModelPtr held;
    // The program goes into the store first, and the upload is given the stored object.
    store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
    // The reply changes the id from 55 to 56. If the assignment still used the old id, its path
    // would be my/55 and would not match the one checked below.
    service.script("PATCH", "/api/v1/programs/55/", FakeReply::json(QJsonObject{{"id", "56"}, {"public", false}}));
    service.script("PATCH", "/api/v1/remixes/my/56/assign/", FakeReply::json(QJsonObject{{"assigned", true}}));

    EXPECT_EQ(valueOf(manager->uploadProgramToActivity("act-7", held, progress)).toObject().value("assigned"), true);
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_EQ(service.requests().at(0).path, "/api/v1/programs/55/");
    EXPECT_EQ(service.requests().at(1).path, "/api/v1/remixes/my/56/assign/");
    EXPECT_EQ(progressCalls, 0);
}

// The second request depends on the first: once the update is refused, the future fails and no
// assignment is sent.
TEST_F(MediaUploadsTest, AFailedUpdateAssignsNothing) {
    ProgramModelPtr program = ProgramModel::initWithTitle("Maze", 0, false);
    program->setIdentifier("55");
    ProgramModelPtr held;
    store().write([&] { held = std::dynamic_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
    // No assignment is scripted; the count of one request shows that none was tried.
    service.script("PATCH", "/api/v1/programs/55/", FakeReply::serviceError(400, 12, "Refused"));

    EXPECT_TRUE(failureOf(manager->uploadProgramToActivity("act-7", held, progress)));
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests().first().path, "/api/v1/programs/55/");
}

// Covers both halves of orientation handling: a turned photo is set upright on loading, and an
// upright one passes through without a new picture being made.
TEST_F(MediaUploadsTest, DownloadedPhotosArriveUprightAndUprightPicturesUnchanged) {
    QImage wide(8, 4, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QByteArray turned;
    QBuffer buffer(&turned);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // For JPEG, Qt writes the rotation as orientation data and leaves the pixels at 8 by 4. A
    // reader that ignores it would see 8 by 4; one that applies it sees 4 by 8.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(wide));
    service.script("GET", "/img/photo.jpg", FakeReply::raw(200, "image/jpeg", turned));

    const QImage arrived = valueOf(images.loadImageWithURL(QUrl(at("img/photo.jpg"))));
    EXPECT_EQ(arrived.size(), QSize(4, 8)) << "the photo's orientation is applied";
    const QImage kept = manager->transformDownloadedImage(images, arrived, QUrl(at("img/photo.jpg")));
    // Copies of a QImage share their cache key until one is changed, so equal keys mean that the
    // pixels were not redrawn.
    EXPECT_EQ(kept.cacheKey(), arrived.cacheKey()) << "an upright picture comes back as the same picture";
}

}  // namespace
}  // namespace kuldar::test
