#include "tests/app/content/service/ServiceFixture.h"

#include "app/content/service/MultipartFormData.h"

#include <QBuffer>
#include <QJsonObject>
#include <QThread>

#include <functional>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class ServerManagerUploadTest : public ServiceFixture {
protected:
    // Progress as it was reported: the fraction, and whether it came on the main thread and
    // on a later turn than the report of the bytes.
    struct Reports {
        QList<double> fractions;
        bool offMainThread = false;
    };
    ServerManager::ProgressBlock recordInto(Reports& reports) {
        return [&reports](double fraction) {
            reports.fractions.append(fraction);
            if (QThread::currentThread() != qApp->thread()) reports.offMainThread = true;
        };
    }
    static ServiceClient::Construction programAndMedia(const QByteArray& media) {
        return [media](MultipartFormData& form) {
            form.appendPartWithFileData(R"({"name": "Square"})", "program", "trov.lab", "text/plain");
            form.appendPartWithFileData(media, "media", "image.jpg", "image/jpeg");
            form.appendPartWithFormData("3", "robot[]");
            form.appendPartWithFormData("5", "robot[]");
        };
    }
};

// Form fields of the parameters come first, then the builder's parts in the order it appended
// them, with their file names and types.
TEST_F(ServerManagerUploadTest, MultipartPostSendsTheParametersThenTheBuildersPartsInOrder) {
    service.script("POST", "/api/v1/remixes/", FakeReply::json(QJsonObject{{"id", "9"}}, 201));
    Reports reports;
    const QByteArray media(64 * 1024, 'm');
    const QJsonValue reply =
        valueOf(server->postPath("remixes/", {{"family", "f-1"}, {"tags", QStringList{"a", "b"}}}, programAndMedia(media), recordInto(reports)));
    EXPECT_EQ(reply["id"].toString(), "9");
    ASSERT_EQ(service.requests().size(), 1);
    const QList<RecordedPart>& parts = service.requests().first().parts;
    QStringList names;
    for (const RecordedPart& part : parts) names.append(part.name);
    EXPECT_EQ(names, (QStringList{"family", "tags[]", "tags[]", "program", "media", "robot[]", "robot[]"}));
    ASSERT_EQ(parts.size(), 7);
    EXPECT_EQ(parts[0].data, "f-1");
    EXPECT_FALSE(parts[0].fileName);
    EXPECT_EQ(parts[3].fileName, QString("trov.lab"));
    EXPECT_EQ(parts[3].contentType, "text/plain");
    EXPECT_EQ(parts[4].fileName, QString("image.jpg"));
    EXPECT_EQ(parts[4].contentType, "image/jpeg");
    EXPECT_EQ(parts[4].data, media);
    EXPECT_EQ(parts[5].data, "3");
    EXPECT_EQ(parts[6].data, "5");
    // This form's progress is the client's own fraction, unrounded, and keeps no table entry.
    ASSERT_FALSE(reports.fractions.isEmpty());
    EXPECT_DOUBLE_EQ(reports.fractions.last(), 1.0);
    EXPECT_FALSE(reports.offMainThread);
    EXPECT_EQ(server->progressBlockCount(), 0);
}

// An upload reports whole percent on later turns of the main queue; its entry is gone before the
// caller hears of the end, and nothing is reported for it afterwards.
TEST_F(ServerManagerUploadTest, UploadProgressIsWholePercentAndItsEntryGoesBeforeTheEnd) {
    service.script("POST", "/api/v1/remixes/", FakeReply::json(QJsonObject{{"id", "9"}}, 201));
    Reports reports;
    std::optional<qsizetype> entriesAtTheEnd;
    QFuture<QJsonValue> upload = server->uploadPath("remixes/", {}, programAndMedia(QByteArray(256 * 1024, 'v')), recordInto(reports));
    EXPECT_EQ(server->progressBlockCount(), 1);
    QFuture<void> ended = upload.then(&observer, [&](const QJsonValue&) { entriesAtTheEnd = server->progressBlockCount(); });
    settle(ended);
    EXPECT_EQ(entriesAtTheEnd, 0);
    queue.runUntilIdle();
    ASSERT_FALSE(reports.fractions.isEmpty());
    for (double fraction : reports.fractions) EXPECT_DOUBLE_EQ(fraction * 100, std::floor(fraction * 100 + 1e-9)) << fraction;
    EXPECT_DOUBLE_EQ(reports.fractions.last(), 1.0);
    EXPECT_FALSE(reports.offMainThread);
    const qsizetype reported = reports.fractions.size();
    queue.runUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.fractions.size(), reported);
}

TEST_F(ServerManagerUploadTest, WholePercentIsCutTowardZero) {
    EXPECT_DOUBLE_EQ(ServerManager::wholePercent(999, 1000), 0.99);
    EXPECT_DOUBLE_EQ(ServerManager::wholePercent(1000, 1000), 1.0);
    EXPECT_DOUBLE_EQ(ServerManager::wholePercent(1, 3), 0.33);
    EXPECT_DOUBLE_EQ(ServerManager::wholePercent(0, 3), 0.0);
}

// A failed upload loses its entry too, and fails with the service error.
TEST_F(ServerManagerUploadTest, FailedUploadLosesItsEntryAndFailsWithTheServiceError) {
    service.script("POST", "/api/v1/remixes/", FakeReply::serviceError(400, 58, "too big"));
    const std::optional<Error> error = failureOf(server->uploadPath("remixes/", {}, programAndMedia("v"), [](double) {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 58);
    EXPECT_EQ(error->message(), "Your video file is too large.");
    EXPECT_EQ(server->progressBlockCount(), 0);
}

// The streamed PATCH reads its stream as it sends, and passes its failures on as the HTTP client
// gives them: a 401 posts no notification here.
TEST_F(ServerManagerUploadTest, StreamedPatchSendsTheStreamAndPassesFailuresOnUntranslated) {
    service.script("PATCH", "/api/v1/programs/7/", FakeReply::json(QJsonObject{{"id", "7"}}));
    const QByteArray video(300 * 1024, 'x');
    auto stream = std::make_shared<QBuffer>();
    stream->setData(video);
    auto streamed = [&](MultipartFormData& form) { form.appendPartWithInputStream(stream, video.size(), "media", "movie.mp4", "video/mp4"); };
    EXPECT_EQ(valueOf(server->patchPath("programs/7/", {{"family", "f"}}, streamed, [](double) {}))["id"].toString(), "7");
    const RecordedRequest& sent = service.requests().last();
    EXPECT_EQ(sent.method, "PATCH");
    ASSERT_EQ(sent.parts.size(), 2);
    EXPECT_EQ(sent.parts[1].data, video);
    EXPECT_EQ(sent.parts[1].fileName, QString("movie.mp4"));

    service.script("PATCH", "/api/v1/programs/7/", FakeReply::serviceError(401, 401, "no"));
    stream->seek(0);
    const std::optional<Error> error = failureOf(server->patchPath("programs/7/", {}, streamed, {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ServiceClient::validationErrorDomain);
    EXPECT_EQ(expiredNotifications, 0);
    EXPECT_EQ(server->progressBlockCount(), 0);
}

// A form whose connection closes after the service read it is sent once, whichever way it goes
// out: a second send would make a second program.
TEST_F(ServerManagerUploadTest, AFormWhoseAnswerIsLostIsSentOnce) {
    service.script("POST", "/api/v1/programs/", FakeReply::dropConnection());
    service.script("PATCH", "/api/v1/programs/7/", FakeReply::dropConnection());
    auto stream = std::make_shared<QBuffer>();
    stream->setData(QByteArray(100 * 1024, 'x'));
    auto streamed = [&](MultipartFormData& form) { form.appendPartWithInputStream(stream, stream->size(), "media", "movie.mp4", "video/mp4"); };
    const QList<std::function<QFuture<QJsonValue>()>> sends{
        [&] { return server->postPath("programs/", {{"title", "Square"}}, programAndMedia("m"), {}); },
        [&] { return server->uploadPath("programs/", {}, programAndMedia(QByteArray(64 * 1024, 'v')), [](double) {}); },
        [&] {
            stream->seek(0);
            return server->patchPath("programs/7/", {}, streamed, {});
        }};
    for (qsizetype each = 0; each < sends.size(); ++each) {
        service.clearRequests();
        EXPECT_TRUE(failureOf(sends[each]())) << each;
        EXPECT_EQ(service.requests().size(), 1) << each;
    }
}

// A body that cannot be built sends nothing and fails with code 0 and the form's details.
TEST_F(ServerManagerUploadTest, AFormThatCannotBeBuiltSendsNothing) {
    auto stream = std::make_shared<QBuffer>();
    stream->setData("short");
    auto tooLong = [&](MultipartFormData& form) { form.appendPartWithInputStream(stream, 100, "media", "movie.mp4", "video/mp4"); };
    for (QFuture<QJsonValue> future : {server->patchPath("programs/7/", {}, tooLong, {}), server->uploadPath("remixes/", {}, tooLong, {}),
                                       server->postPath("remixes/", {}, tooLong, {})}) {
        const std::optional<Error> error = failureOf(future);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), ServerManager::errorDomain);
        EXPECT_EQ(error->code(), 0);
        EXPECT_EQ(error->userInfo().value("name").toString(), "media");
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(server->progressBlockCount(), 0);
}

}  // namespace
