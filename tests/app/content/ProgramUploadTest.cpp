// One program sent to the fake content service: how the service's answer to an upload or an
// update is taken into the store when the user changed or deleted the program meanwhile, the
// recorded sensor runs that follow the new identifier, the media that goes after a send, and the
// form as the service receives it.
#include "app/content/ProgramSending.h"
#include "app/content/UpdateProgramOperation.h"
#include "app/content/UploadProgramOperation.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/ProgramServiceFixture.h"

#include "sdk/sensors/KDRSensorDataLocator.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar::test {
namespace {

constexpr qint64 inStep = qint64(ProgramDatabaseStatus::InSync);
constexpr qint64 changed = qint64(ProgramDatabaseStatus::Changed);
constexpr qint64 sending = qint64(ProgramDatabaseStatus::Uploading);

class ProgramUploadTest : public ProgramServiceFixture {
protected:
    void SetUp() override {
        ProgramServiceFixture::SetUp();
        SensorStore::closeThreadConnection();
        SensorStore::setDirectory(folder.filePath("sensors"));
        RobotSensorData::followProgramIdentifiers(&sensorsFollow);  // as the application has it
    }
    void TearDown() override {
        RobotSensorData::setActiveProgramId(std::nullopt);
        SensorStore::closeThreadConnection();
        ProgramServiceFixture::TearDown();
    }

    QObject sensorsFollow;

    // One recorded run of the program with a position sample.
    static void recordRun(const QString& programIdentifier) {
        RobotSensorData::setActiveProgramId(programIdentifier);
        RobotSensorData::cleanUpSensorData();
        KDRSensorReadings packet;
        packet["locator"] = KDRSensorDataLocator::initWithData(KDRSensorData::Values{1, 2});
        RobotSensorData::saveSensorData(RobotSensorDataContainer(packet, 1000));
        RobotSensorData::resetRunIndex();
    }
    static qint64 lastRunOf(const QString& programIdentifier) {
        RobotSensorData::setActiveProgramId(programIdentifier);
        return RobotSensorData::lastRun();
    }
    // The user's edit, as a save makes it: new text and code, changed again (1).
    void edit(const ProgramModelPtr& program, const QString& title) {
        store().write([&] {
            program->setTitle(title);
            program->programFile()->setData("code of " + title);
            program->setDatabaseStatus(changed);
        });
    }
    template <class Operation>
    QFuture<ProgramModelPtr> start(const ProgramModelPtr& program) {
        auto operation = std::make_shared<Operation>(program, nullptr, *server, QString("fam-1"));
        operation->start();
        return operation->promise();
    }
    QString picture(const QString& name) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path, "PNG"));
        return path;
    }
    void chooseMedia(const ProgramModelPtr& program, const QString& path) {
        // As a save leaves it: the record stored, nothing else chosen in memory.
        program->setAssetInfo(nullptr);
        store().write([&] { program->setLocalMedia(LocalMediaInfoModel::initWithPath(QString(), path, PHAssetInfo::Image)); });
    }
};

// Still being sent: the answer whole. Edited meanwhile: only the service's identifier and a new
// date; the edit stays and waits (1). Either way the file, the runs and the canvas follow the
// identifier, the canvas hearing of it once the store has it.
TEST_F(ProgramUploadTest, AnUploadTakesTheAnswerWholeUnlessTheProgramWasEditedMeanwhile) {
    for (const bool editedMeanwhile : {false, true}) {
        newIdentifiers.clear();
        const ProgramModelPtr program = stored("Blink", changed);
        store().write([&] {
            program->setChallengeId("c-1");
            program->setContentType(ProgramModel::ContentTypeDetails);
        });
        const QString localIdentifier = *program->identifier();
        const QDateTime before = *program->modifiedDate();
        recordRun(localIdentifier);
        const QString identifier = editedMeanwhile ? "78" : "77";
        service.route("POST", "/api/v1/programs/", [&](const RecordedRequest&) {
            if (editedMeanwhile) edit(program, "Blink faster");
            return programReply(identifier, {{"title", "Blink (service)"}, {"modified_date", "2001-01-01T00:00:00Z"}});
        });
        bool committedFirst = false;
        const NotificationCenter::Token token =
            NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &service, [&](const Notification&) {
                committedFirst = !store().inWriteTransaction() && program->identifier() == identifier;
            });

        ProgramSending::markStatus(program, sending);
        const ProgramModelPtr answered = valueOf(start<UploadProgramOperation>(program));
        NotificationCenter::defaultCenter().removeObserver(token);

        EXPECT_EQ(answered, program);
        EXPECT_EQ(program->identifier(), identifier);
        EXPECT_EQ(program->programFile()->identifier(), identifier);
        EXPECT_EQ(program->challengeId(), "c-1");
        EXPECT_EQ(newIdentifiers, QStringList{identifier});
        EXPECT_TRUE(committedFirst);
        EXPECT_EQ(lastRunOf(identifier), 0) << editedMeanwhile;
        EXPECT_EQ(lastRunOf(localIdentifier), -1) << editedMeanwhile;
        if (editedMeanwhile) {
            EXPECT_EQ(program->title(), "Blink faster");
            EXPECT_EQ(program->programFile()->data(), "code of Blink faster");
            EXPECT_EQ(program->databaseStatus(), changed);
            EXPECT_GE(*program->modifiedDate(), before);
        } else {
            EXPECT_EQ(program->title(), "Blink (service)");
            EXPECT_EQ(program->databaseStatus(), inStep);
            EXPECT_EQ(program->contentType(), ProgramModel::ContentTypeUser);
        }
    }
}

// A program deleted during its upload, or an answer that is no program: the service error 0,
// and nothing announced.
TEST_F(ProgramUploadTest, AnUploadFailsWithTheServiceErrorZeroForNoProgramToTakeTheAnswer) {
    const struct {
        const char* name;
        bool deleteDuringUpload;
        FakeReply reply;
    } rows[] = {
        {"deleted meanwhile", true, programReply("91")},
        {"a list", false, FakeReply::json(QJsonArray{1})},
        {"no identifier", false, FakeReply::json(QJsonObject{{"title", "x"}})},
    };
    for (const auto& row : rows) {
        const ProgramModelPtr program = stored(QString("Gone ") + row.name, sending);
        service.route("POST", "/api/v1/programs/", [&](const RecordedRequest&) {
            if (row.deleteDuringUpload) store().write([&] { ContentManager::deleteLocalProgram(program, store()); });
            return row.reply;
        });
        const std::optional<Error> error = failureOf(start<UploadProgramOperation>(program));
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->domain(), ServerManager::errorDomain) << row.name;
        EXPECT_EQ(error->code(), 0) << row.name;
        EXPECT_TRUE(newIdentifiers.isEmpty()) << row.name;
        EXPECT_EQ(store().objects(programModelClassName, "identifier == %@", {"91"}).count(), 0) << row.name;
    }
}

// The update marks the program being sent from its start; the answer takes its place only while
// it still is; a failure leaves it changed (1).
TEST_F(ProgramUploadTest, AnUpdateReplacesTheProgramOnlyWhileItIsStillBeingSent) {
    const struct {
        const char* name;
        bool editedMeanwhile;
        FakeReply reply;
        QString title;
        qint64 status;
    } rows[] = {
        {"answered", false, programReply("40", {{"title", "Dance (service)"}}), "Dance (service)", inStep},
        {"edited meanwhile", true, programReply("40", {{"title", "Dance (service)"}}), "Dance again", changed},
        {"refused", false, FakeReply::serviceError(500, 9, "No"), "Dance", changed},
        {"dropped", false, FakeReply::dropConnection(), "Dance", changed},
    };
    for (const auto& row : rows) {
        const ProgramModelPtr program = stored("Dance", changed, QString("40"));
        qint64 statusWhenSent = -1;
        service.route("PATCH", "/api/v1/programs/40/", [&](const RecordedRequest&) {
            statusWhenSent = program->databaseStatus();
            if (row.editedMeanwhile) edit(program, "Dance again");
            return row.reply;
        });
        QFuture<ProgramModelPtr> update = start<UpdateProgramOperation>(program);
        settle(update);
        EXPECT_EQ(statusWhenSent, sending) << row.name;
        EXPECT_EQ(program->title(), row.title) << row.name;
        EXPECT_EQ(program->databaseStatus(), row.status) << row.name;
        if (row.editedMeanwhile) {
            const ProgramModelPtr answered = update.result();
            EXPECT_NE(answered, program) << "the answer is not saved over the edit";
            EXPECT_EQ(answered->title(), "Dance (service)");
            EXPECT_EQ(answered->localId(), program->localId());
        }
        store().write([&] { store().deleteObject(program); });
    }
}

// The media record goes after a send only when the send carried it: a picture chosen while the
// first one was on its way waits for the next send.
TEST_F(ProgramUploadTest, OnlyTheMediaTheSendCarriedIsDroppedAfterIt) {
    for (const bool newerChosenMeanwhile : {false, true}) {
        const ProgramModelPtr program = stored("Photo", changed, QString("60"));
        const QString first = picture("first.png");
        const QString second = picture("second.png");
        chooseMedia(program, first);
        service.route("PATCH", "/api/v1/programs/60/", [&](const RecordedRequest&) {
            if (newerChosenMeanwhile) chooseMedia(program, second);
            return programReply("60");
        });
        valueOf(start<UpdateProgramOperation>(program));
        const RecordedRequest& request = service.requests().last();
        EXPECT_TRUE(std::any_of(request.parts.begin(), request.parts.end(), [](const RecordedPart& part) { return part.name == "media"; }));
        if (newerChosenMeanwhile) {
            ASSERT_TRUE(program->localMedia());
            EXPECT_EQ(program->localMedia()->assetId(), second);
        } else {
            EXPECT_FALSE(program->localMedia());
        }
        store().write([&] { store().deleteObject(program); });
    }
}

// The form as the service receives it: the body's fields with the family, then the program file,
// the media, the media link and the robots, one part each, or one "0" without robots.
TEST_F(ProgramUploadTest, TheFormCarriesFieldsFileMediaLinkAndRobotsInOrder) {
    const ProgramModelPtr program = stored("Form", changed, QString("44"));
    store().write([&] {
        program->setContentDescription("What it does");
        program->setMedia("https://video.example/watch?v=1");
        program->setMediaType("video/mp4");
        program->setRobots({RobotModelRecord::modelForForRobotType(2), RobotModelRecord::modelForForRobotType(3)});
        program->programFile()->setChallengeId("c-2");
    });
    chooseMedia(program, picture("form.png"));
    const ProgramModelPtr bare = stored("Bare", changed, QString("45"));
    store().write([&] { bare->setRobots({}); });
    service.script("PATCH", "/api/v1/programs/44/", programReply("44"));
    service.script("PATCH", "/api/v1/programs/45/", programReply("45"));

    valueOf(start<UpdateProgramOperation>(program));
    valueOf(start<UpdateProgramOperation>(bare));

    ASSERT_EQ(service.requests().size(), 2);
    const RecordedRequest& form = service.requests().first();
    QStringList names;
    for (const RecordedPart& part : form.parts) names << part.name;
    const qsizetype fileAt = names.indexOf("program");
    ASSERT_GT(fileAt, 0);
    EXPECT_EQ(names.mid(fileAt), (QStringList{"program", "media", "ext_media_url", "robot[]", "robot[]"}));
    for (const char* field : {"title", "description", "public", "virtual_env", "family"}) EXPECT_TRUE(names.mid(0, fileAt).contains(field)) << field;
    EXPECT_EQ(partText(form, "family"), "fam-1");
    EXPECT_EQ(partText(form, "description"), "What it does");
    const RecordedPart& file = form.parts.at(fileAt);
    EXPECT_EQ(file.fileName, "trov.lab");
    EXPECT_EQ(file.contentType, "text/plain");
    const QJsonObject lab = QJsonDocument::fromJson(file.data).object();
    EXPECT_EQ(lab.keys(), (QStringList{"data", "identifier", "name", "program_type", "summary"}));
    EXPECT_EQ(lab.value("data").toString(), "code of Form");
    const RecordedPart& media = form.parts.at(fileAt + 1);
    EXPECT_EQ(media.fileName, "image.jpg");
    EXPECT_EQ(media.contentType, "image/jpeg");
    EXPECT_EQ(partText(form, "ext_media_url"), "https://video.example/watch?v=1");
    QStringList robots;
    for (const RecordedPart& part : form.parts)
        if (part.name == "robot[]") robots << QString::fromUtf8(part.data);
    EXPECT_EQ(robots, (QStringList{QString::number(*program->robots().at(0)->identifier()), QString::number(*program->robots().at(1)->identifier())}));

    const RecordedRequest& without = service.requests().last();
    EXPECT_EQ(without.parts.last().name, "robot[]");
    EXPECT_EQ(partText(without, "robot[]"), "0");
}

}  // namespace
}  // namespace kuldar::test
