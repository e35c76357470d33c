/*
 * Checks how ContentOperation fills a multipart form from an uploadable program. Most tests build
 * a body, let one of the construct functions append to an empty form and compare describe()'s
 * lines, so both the content and the order of the parts count. The last test sends such a form
 * through the fixture's server object and looks at the parts the fake service recorded.
 */
#include "app/content/edits/UploadableProgramModel.h"
#include "app/content/operations/ContentOperation.h"
#include "app/content/service/MultipartFormData.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QFile>
#include <QJsonDocument>

namespace kuldar {
namespace {

using test::FakeReply;

// What a form holds, one line a part: "name filename type content" (a streamed part by its
// length; the program file, whose JSON the tests check apart, as "json").
QStringList describe(const MultipartFormData& form) {
    QStringList lines;
    for (const MultipartFormData::Part& part : form.parts()) {
        QString line = part.name;
        // The type is written only beside a file name, so a plain field reads like "robot[] 3".
        if (part.fileName) line += " " + *part.fileName + " " + part.mimeType.value_or("-");
        // A streamed part is shown by its length, which also tells it from a part whose bytes are
        // held in the form.
        if (part.stream)
            line += QString(" stream %1").arg(part.length);
        else
            line += " " + (part.name == "program" ? QString("json") : QString::fromUtf8(part.data));
        lines.append(line);
    }
    return lines;
}

class UploadFormDataTest : public test::ServiceFixture {
protected:
    // A body with a program file whose JSON is short enough to read in the lines.
    static std::shared_ptr<UploadableProgramModel> body(QList<qint64> robots = {}) {
        // Asset info and media link stay unset, so a test adds just the source it is about. With
        // no robots given the list is empty, which the form turns into a single "robot[] 0".
        auto made = std::make_shared<UploadableProgramModel>();
        auto file = std::make_shared<ProgramFileModel>();
        file->setData("go");
        made->setProgramFile(file);
        made->setRobots(robots);
        return made;
    }
    QString writeFile(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

// The first form fixes the order of the parts, with one robot[] part for each robot in the order
// of the list. The second looks into the program's JSON.
TEST_F(UploadFormDataTest, TheProgramFirstThenTheMediaThenTheLinkAndTheRobots) {
    const auto program = body({3, 5});
    program->setMedia("https://video.example/watch?v=1");
    MultipartFormData form;
    ContentOperation::constructFormDataWithImageData(form, QByteArray("jpeg"), *program);
    EXPECT_EQ(describe(form), (QStringList{"program trov.lab text/plain json", "media image.jpg image/jpeg jpeg",
                                           "ext_media_url https://video.example/watch?v=1", "robot[] 3", "robot[] 5"}));
    program->programFile()->setIdentifier("p-1");
    program->programFile()->setName("Go");
    // The challenge and the images are set so that the key check below can show they stay out of
    // the uploaded JSON.
    program->programFile()->setChallengeId("c-1");
    program->programFile()->setImages({std::make_shared<ImageContainerModel>()});
    // A fresh form, because the construct functions append to what is already there.
    MultipartFormData named;
    ContentOperation::constructFormDataWithImageData(named, std::nullopt, *program);
    const QJsonObject sent = QJsonDocument::fromJson(named.parts().first().data).object();
    // QJsonObject keeps its keys sorted, so this compares which keys are sent and not the order
    // they were set in.
    EXPECT_EQ(sent.keys(), (QStringList{"data", "identifier", "name"}));
    EXPECT_EQ(sent, program->programFile()->uploadJson());
}

// A body without a program file gives no program part, and an empty robot list is sent as one 0.
// In the second form the list has a robot, so the 0 is gone, and with neither bytes nor asset info
// there is no media part.
TEST_F(UploadFormDataTest, WithoutRobotsOneZeroAndWithoutBytesNoMedia) {
    auto bare = std::make_shared<UploadableProgramModel>();
    MultipartFormData form;
    ContentOperation::constructFormDataWithImageData(form, std::nullopt, *bare);
    EXPECT_EQ(describe(form), QStringList{"robot[] 0"});

    MultipartFormData video;
    ContentOperation::constructFormDataWithVideoData(video, std::nullopt, *body({7}));
    EXPECT_EQ(describe(video), (QStringList{"program trov.lab text/plain json", "robot[] 7"}));
}

TEST_F(UploadFormDataTest, AVideoWithAFileIsStreamedFromItElseSentFromItsBytes) {
    const QString path = writeFile("clip.mp4", QByteArray(5000, 'v'));
    const auto fromFile = body();
    fromFile->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(path), path, PHAssetInfo::Video));
    MultipartFormData streamed;
    ContentOperation::constructFormDataWithVideoData(streamed, QByteArray("ignored"), *fromFile);
    EXPECT_EQ(describe(streamed).at(1), "media movie.mp4 video/mp4 stream 5000");

    const auto fromBytes = body();
    fromBytes->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "id", PHAssetInfo::Video));
    MultipartFormData sent;
    ContentOperation::constructFormDataWithVideoData(sent, QByteArray("mp4"), *fromBytes);
    EXPECT_EQ(describe(sent).at(1), "media movie.mp4 video/mp4 mp4");

    MultipartFormData remote;
    ContentOperation::appendMediaFromMediaUrl(QUrl("https://cdn.example/clip.mp4"), remote);
    EXPECT_TRUE(remote.parts().isEmpty()) << "an address that is no file appends nothing";
}

// The kind of the asset picks the media part. There is no address, so a video's part comes from
// the 5 bytes of "bytes", here as a stream, while an image holds them directly. Unknown adds no
// media, and the program and the robots are sent all the same.
TEST_F(UploadFormDataTest, MediaDataGoesByTheChosenMediasKind) {
    const struct {
        int mediaType;
        // Null where no media part is expected.
        const char* media;
    } cases[] = {{PHAssetInfo::Video, "media movie.mp4 video/mp4 stream 5"},
                 {PHAssetInfo::Image, "media image.jpg image/jpeg bytes"},
                 {PHAssetInfo::Unknown, nullptr}};
    for (const auto& row : cases) {
        const auto program = body();
        program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "id", row.mediaType));
        MultipartFormData form;
        ContentOperation::constructFormDataWithMediaData(form, QByteArray("bytes"), *program);
        QStringList expected{"program trov.lab text/plain json"};
        if (row.media) expected.append(row.media);
        expected.append("robot[] 0");
        EXPECT_EQ(describe(form), expected) << row.mediaType;
    }
}

// The whole body as the service receives it.
TEST_F(UploadFormDataTest, TheServiceReceivesThePartsInOrder) {
    service.script("POST", "/api/v1/programs/", FakeReply::json(QJsonObject{{"id", "41"}}, 201));
    const auto program = body({3, 5});
    program->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "id", PHAssetInfo::Video));
    const QByteArray video(64 * 1024, 'v');
    // The lambda holds video and program by reference, so both must outlive the moment the form is
    // built.
    valueOf(server->uploadPath("programs/", {{"family", "f"}},
                               [&](MultipartFormData& form) { ContentOperation::constructFormDataWithMediaData(form, video, *program); },
                               {}));
    const QList<test::RecordedPart> parts = service.requests().last().parts;
    QStringList names;
    // A part with neither file name nor content type reads "family=:".
    for (const test::RecordedPart& part : parts) names.append(part.name + "=" + part.fileName.value_or("") + ":" + part.contentType);
    // The request's own fields go first; the builder's parts follow in their order.
    EXPECT_EQ(names, (QStringList{"family=:", "program=trov.lab:text/plain", "media=movie.mp4:video/mp4", "robot[]=:", "robot[]=:"}));
    // Fatal on failure, because the at() calls below need all five parts.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(QJsonDocument::fromJson(parts.at(1).data).object(), program->programFile()->uploadJson());
    EXPECT_EQ(parts.at(2).data, video);
    EXPECT_EQ(parts.at(3).data, "3");
    EXPECT_EQ(parts.at(4).data, "5");
}

}  // namespace
}  // namespace kuldar
