/*
 * Downloads content-pack files from the fake service and checks where they are saved, under which
 * name, and what is left on disk after a failure. With a destination the file goes there; without
 * one its name comes from the reply's Content-Disposition header or else from the address, and it
 * lands in the loader's folder. Names have to pass a check before they are used, which is also
 * tested directly at the end. Tests put older files in place first to see whether they are
 * replaced or kept.
 */
#include "tests/app/content/cms/CmsFixture.h"

#include "app/content/cms/ContentPackFolder.h"

#include <QFile>

namespace kuldar {
namespace {

using test::FakeReply;

class ContentPackDownloadTest : public test::CmsFixture {
protected:
    // A file that cannot be opened reads as "(none)", which keeps a missing file apart from an
    // empty one.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // Creates the parent folder first, since opening a file for writing does not. The content is
    // flushed when the file object goes out of scope. A failed assertion leaves just this helper,
    // not the calling test.
    static void write(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString folder() const { return downloads.filePath("content-packs"); }
};

TEST_F(ContentPackDownloadTest, ADownloadReplacesTheFileAtItsDestinationAndReportsProgress) {
    const QByteArray pack(20000, 'p');
    service.script("GET", "/files/animations.json", FakeReply::raw(200, "application/octet-stream", pack));
    const QString destination = downloads.filePath("animations.json");
    // Old content at the destination makes this a replacement and not a first download.
    write(destination, "old animations");
    QList<QPair<qint64, qint64>> progress;
    signIn("secret-token");

    const QString saved = valueOf(loader->downloadFile(QUrl(at("files/animations.json")), destination,
                                                       [&](qint64 done, qint64 total) { progress.append({done, total}); }));
    EXPECT_EQ(saved, destination);
    EXPECT_EQ(contentOf(destination), pack);
    ASSERT_FALSE(progress.isEmpty());
    // Just the last report is fixed, 20000 of 20000 bytes; how many come before it depends on how
    // the data arrives.
    EXPECT_EQ(progress.last(), (QPair<qint64, qint64>(pack.size(), pack.size())));
    EXPECT_EQ(service.requests().first().header("Authorization"), std::nullopt);
}

TEST_F(ContentPackDownloadTest, WithoutDestinationTheServersNameInTheCacheFolder) {
    // The header's name wins over the last segment of the address, which would give "pack".
    service.script("GET", "/files/v2/pack",
                   FakeReply::raw(200, "application/zip", "by disposition").withHeader("Content-Disposition", "attachment; filename=\"tx5d_1.2.zip\""));
    // When both forms are present the extended filename* is taken, and its percent-encoded UTF-8
    // is decoded: "na%C3%AFve.zip" is saved as "naïve.zip".
    service.script("GET", "/files/v2/extended", FakeReply::raw(200, "application/zip", "extended")
                                                    .withHeader("Content-Disposition", "attachment; filename=\"plain.zip\"; filename*=UTF-8''na%C3%AFve.zip"));
    // Without the header the last segment of the address, "firmware.bin", is the name.
    service.script("GET", "/files/firmware.bin", FakeReply::raw(200, "application/octet-stream", "by address"));
    write(folder() + "/tx5d_1.2.zip", "an older download of that name");

    EXPECT_EQ(valueOf(loader->downloadFile(QUrl(at("files/v2/pack")), std::nullopt)), folder() + "/tx5d_1.2.zip");
    EXPECT_EQ(contentOf(folder() + "/tx5d_1.2.zip"), "by disposition");
    EXPECT_EQ(valueOf(loader->downloadFile(QUrl(at("files/v2/extended")), std::nullopt)), folder() + QString::fromUtf8("/na\xc3\xafve.zip"));
    EXPECT_EQ(valueOf(loader->downloadFile(QUrl(at("files/firmware.bin")), std::nullopt)), folder() + "/firmware.bin");
    EXPECT_EQ(contentOf(folder() + "/firmware.bin"), "by address");
    // The listing includes hidden files, so a leftover temporary file would show here.
    EXPECT_EQ(downloadedFiles(), (QStringList{"firmware.bin", QString::fromUtf8("na\xc3\xafve.zip"), "tx5d_1.2.zip"}));
}

// The name comes from the network: only a plain file name of the folder is taken.
TEST_F(ContentPackDownloadTest, NamesThatLeaveTheFolderOrHideAreRefused) {
    // Steps out of the folder, an absolute path, the two dot entries, a hidden name and a
    // backslash. In the last one the slashes are encoded as %2F, so it looks harmless until
    // decoded; the check has to come after decoding.
    const char* dispositions[] = {"attachment; filename=\"../escape.zip\"", "attachment; filename=\"/etc/passwd\"",
                                  "attachment; filename=\"..\"", "attachment; filename=\".\"", "attachment; filename=\".profile\"",
                                  "attachment; filename=\"a\\\\b.zip\"", "attachment; filename*=UTF-8''..%2F..%2Fescape.zip"};
    for (const char* disposition : dispositions) {
        service.script("GET", "/files/pack", FakeReply::raw(200, "application/zip", "x").withHeader("Content-Disposition", disposition));
        const std::optional<Error> error = failureOf(loader->downloadFile(QUrl(at("files/pack")), std::nullopt));
        ASSERT_TRUE(error) << disposition;
        EXPECT_EQ(error->domain(), CMSContentLoader::errorDomain);
        EXPECT_EQ(error->code(), CMSContentLoader::UnsafeFileName) << disposition;
    }
    // An address ending in a slash has no last segment, and without a header nothing else offers a
    // name.
    service.script("GET", "/files/", FakeReply::raw(200, "application/zip", "no name"));
    EXPECT_EQ(failureOf(loader->downloadFile(QUrl(at("files/")), std::nullopt))->code(), CMSContentLoader::UnsafeFileName);
    EXPECT_TRUE(downloadedFiles().isEmpty());
    // "../escape.zip" taken from the content-packs folder would land here, one level up.
    EXPECT_FALSE(QFile::exists(downloads.filePath("escape.zip")));
}

TEST_F(ContentPackDownloadTest, AFailedDownloadLeavesTheOldFile) {
    const QString destination = downloads.filePath("pack.zip");
    write(destination, "the old pack");

    // The reply is held open after its chunks, so that the connection can be cut in the middle of
    // the body.
    service.script("GET", "/files/cut.zip", FakeReply::inChunks("application/zip", {QByteArray(4096, 'a'), QByteArray(4096, 'b')}));
    QFuture<QString> cut = loader->downloadFile(QUrl(at("files/cut.zip")), destination);
    // The request must have arrived before the held reply is dropped; otherwise there would be no
    // connection to cut. The extra round of events lets the client take in what has been sent so
    // far.
    test::spinUntil([&] { return service.count("GET", "/files/cut.zip") == 1; });
    QCoreApplication::processEvents();
    service.dropHeld();
    const std::optional<Error> error = failureOf(cut);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), HttpClient::errorDomain);

    // A status failure must spare the old file just as a cut connection does; the error body must
    // not be saved as the pack.
    EXPECT_EQ(failureOf(loader->downloadFile(QUrl(at("files/missing.zip")), destination))->code(), 404);
    EXPECT_EQ(contentOf(destination), "the old pack");
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pack.zip"}) << "no partial file left";

    // An address that is no HTTP one is refused, so a local file cannot be fetched through the
    // loader.
    EXPECT_EQ(failureOf(loader->downloadFile(QUrl("file:///etc/hostname"), std::nullopt))->code(), CMSContentLoader::InvalidAddress);
}

TEST_F(ContentPackDownloadTest, ADestinationThatCannotBeWrittenFails) {
    service.script("GET", "/files/pack.zip", FakeReply::raw(200, "application/zip", "content"));
    // The parent folder of a given destination is not created, so the download itself succeeds and
    // saving it fails.
    const std::optional<Error> error = failureOf(loader->downloadFile(QUrl(at("files/pack.zip")), downloads.filePath("no-folder/pack.zip")));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), CMSContentLoader::CannotSave);
}

TEST(ContentPackFolder, SafeNamesArePlainFileNames) {
    // Dots are refused at the start of a name, not inside it: "a..b" passes and "..zip" does not.
    for (const char* name : {"pack.zip", "tx5d_nordic_1.2.0.zip", "a b", "a..b"}) EXPECT_TRUE(ContentPackFolder::isSafeFileName(name)) << name;
    for (const char* name : {"", ".", "..", ".hidden", "..zip", "a/b", "/abs", "a\\b"})
        EXPECT_FALSE(ContentPackFolder::isSafeFileName(name)) << name;
    // The null character is added as a QChar because a C string literal would end at it.
    EXPECT_FALSE(ContentPackFolder::isSafeFileName(QString("a") + QChar(0) + "b"));
    EXPECT_TRUE(ContentPackFolder::defaultPath().endsWith("/kuldar-quev/content-packs")) << ContentPackFolder::defaultPath().toStdString();
}

}  // namespace
}  // namespace kuldar
