/*
 * Runs ContentOperation's media readers on real files and checks the bytes they give for sending.
 * The fixture stands a manual queue in for the main queue, and each test writes its files into a
 * temporary folder, starts a read and hands the future to settled(), which runs that queue until
 * the answer is there. Photos named by identifier come back as JPEG, videos as MPEG-4 or as
 * recorded, and media that cannot be read as std::nullopt. The export tests also move the
 * process's temporary folder to see what an export leaves behind.
 */
#include "app/content/operations/ContentOperation.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/BoundedFile.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/SpinUntil.h"
#include "tests/app/platform/TestVideo.h"
#include "tests/app/ui/kit/views/TestPhotos.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using MediaData = ContentOperation::MediaData;

class MediaReadersTest : public testing::Test {
protected:
    // The members are built before this body runs, so the queue is complete when it is installed.
    MediaReadersTest() { MainQueue::install(&main); }
    // The destructor body runs before the members go, so the global pointer is cleared while the
    // queue still exists.
    ~MediaReadersTest() override { MainQueue::install(nullptr); }

    // Runs queued work and looks at the future by turns, because an answer that passes through the
    // main queue arrives when that queue is run. A canceled or unfinished future fails the test
    // and gives the text "(unsettled)" instead of std::nullopt, so a test that expects none cannot
    // mistake it for its answer.
    MediaData settled(QFuture<MediaData> future) {
        test::spinUntil([&] {
            main.runUntilIdle();
            return future.isFinished();
        });
        EXPECT_FALSE(future.isCanceled());
        // Checked again before result() is called, which would block on an unfinished future and
        // has no value to give for a canceled one.
        return future.isFinished() && !future.isCanceled() ? future.result() : MediaData(QByteArray("(unsettled)"));
    }
    // The file is closed when the function returns, so its bytes are flushed before a reader opens
    // the returned path.
    QString write(const QString& name, const QByteArray& content) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // QImage::save() picks the format from the suffix of the name, so the caller chooses it there.
    QString writeImage(const QString& name, const QImage& image) const {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The JPEG read back; a null image when the bytes are none or no JPEG.
    static QImage jpeg(const MediaData& data) {
        if (!data) return {};
        return QImage::fromData(*data, "JPEG");
    }
    // JPEG is lossy, so colours are compared channel by channel with a margin: a difference of 23
    // passes, 24 does not.
    static bool near(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
    }

    ManualQueue main;
    // Removed with everything in it when the test ends.
    QTemporaryDir folder;
};

// The stored picture is red on the left and blue on the right. Turned clockwise, its left edge
// becomes the top, so 40x20 becomes 20x40 with red above blue; a turn the other way would have the
// right size but blue on top.
TEST_F(MediaReadersTest, APhotoComesUprightAsJpeg) {
    QImage stored(40, 20, QImage::Format_RGB32);
    QPainter painter(&stored);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    painter.fillRect(20, 0, 20, 20, Qt::blue);
    // The painter has to let go of the image before the image is encoded.
    painter.end();
    const QString path = write("turned.jpg", test::jpegWithOrientation(stored, 6));  // shown turned a quarter clockwise

    QFuture<MediaData> reading = ContentOperation::imageDataFromLocalMediaId(path);
    // Nothing has run the manual queue yet, so a future that is finished here did not wait for it.
    EXPECT_FALSE(reading.isFinished()) << "answered on the main queue";
    const QImage upright = jpeg(settled(reading));
    // Fatal on failure, because the pixels read below would lie outside a picture of another size.
    ASSERT_EQ(upright.size(), QSize(20, 40));
    EXPECT_TRUE(near(upright.pixelColor(10, 5), Qt::red));
    EXPECT_TRUE(near(upright.pixelColor(10, 35), Qt::blue));
}

// The large picture is scaled by 2048/3000, which takes its height from 1500 to 1024 and keeps the
// proportions.
TEST_F(MediaReadersTest, LargePhotosAreFittedIntoTheTargetAndTransparencyLaidOnWhite) {
    QImage large(3000, 1500, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    EXPECT_EQ(jpeg(settled(ContentOperation::imageDataFromLocalMediaId(writeImage("large.png", large)))).size(), QSize(2048, 1024));
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    EXPECT_EQ(jpeg(settled(ContentOperation::imageDataFromLocalMediaId(writeImage("small.png", small)))).size(), QSize(100, 50))
        << "never enlarged";

    QImage alpha(40, 40, QImage::Format_ARGB32);
    // Qt::transparent is black with no opacity, and JPEG has no alpha channel, so pixels whose
    // alpha was merely dropped would come out black, not white.
    alpha.fill(Qt::transparent);
    QPainter painter(&alpha);
    painter.fillRect(10, 10, 20, 20, Qt::red);
    painter.end();
    const QImage flat = jpeg(settled(ContentOperation::imageDataFromLocalMediaId(writeImage("alpha.png", alpha))));
    ASSERT_EQ(flat.size(), QSize(40, 40));
    // The red square covers 10 to 29 both ways, so (2, 2) lies on the transparent border and (20,
    // 20) inside the square.
    EXPECT_TRUE(near(flat.pixelColor(2, 2), Qt::white));
    EXPECT_TRUE(near(flat.pixelColor(20, 20), Qt::red));
}

// The identifiers are, in turn, none, an empty one, a path without a file, a picture by name whose
// content does not decode, and a text file. Both readers must finish normally with none for each,
// since settled() fails on a canceled future.
TEST_F(MediaReadersTest, MissingOrUnreadableMediaIsNoneNeverAFailure) {
    const QString broken = write("broken.png", "not a picture at all");
    const QString text = write("notes.txt", "plain text");
    for (const std::optional<QString>& identifier : {std::optional<QString>(), std::optional<QString>(""),
                                                     std::optional<QString>(folder.filePath("absent.jpg")), std::optional(broken),
                                                     std::optional(text)}) {
        EXPECT_EQ(settled(ContentOperation::imageDataFromLocalMediaId(identifier)), std::nullopt) << identifier.value_or("none").toStdString();
        EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(identifier)), std::nullopt);
    }
    EXPECT_EQ(ContentOperation::assetFromLocalMediaId(folder.filePath("absent.jpg")), nullptr);
    EXPECT_EQ(settled(ContentOperation::dataFromLocalAssetWithURL(QUrl::fromLocalFile(folder.filePath("absent.mp4")))), std::nullopt);
    // A web address names no local file, so this reader answers none for it.
    EXPECT_EQ(settled(ContentOperation::dataFromLocalAssetWithURL(QUrl("https://cdn.example/clip.mp4"))), std::nullopt);
    // The pixels are left unset, because what counts is that the file is a picture.
    EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(writeImage("still.png", QImage(4, 4, QImage::Format_RGB32)))),
              std::nullopt) << "a picture has no video";
}

// A recording past the media limit (sparse: nothing of it is on disk) is refused unread, and said.
TEST_F(MediaReadersTest, AFileOverTheMediaLimitIsNone) {
    const QString path = folder.filePath("long.mp4");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // The length is given because the text begins with zero bytes, where a plain C string would
    // end. The literal is in two pieces because the f of ftyp is a hex digit and would be read as
    // part of the \x18 escape.
    huge.write(QByteArray("\0\0\0\x18" "ftypmp42", 12));
    // One byte past the limit, the smallest size that must be refused.
    ASSERT_TRUE(huge.resize(BoundedFile::mediaFileLimit + 1));
    huge.close();
    const test::MessageCapture warnings(QtWarningMsg);
    EXPECT_EQ(settled(ContentOperation::dataFromLocalAssetWithURL(QUrl::fromLocalFile(path))), std::nullopt);
    EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(path)), std::nullopt);
    // One warning from each of the two reads, both naming the file.
    EXPECT_EQ(warnings.count("long.mp4"), 2);
}

// Both files hold the same bytes, so the test also works on a file system where the two names are
// one file.
TEST_F(MediaReadersTest, AnMpeg4VideoGoesUnchangedWhateverTheCaseOfItsName) {
    const QByteArray recorded("\0\0\0\x18" "ftypmp42 recorded as it is", 30);
    EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(write("CLIP.MP4", recorded))), recorded);
    EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(write("clip.mp4", recorded))), recorded);
}

// Points the process's temporary folder at `path` while it lives, then puts back what was set
// before, or nothing: an empty TMPDIR left behind is a folder that does not exist for every later
// suite of the process.
class TemporaryFolderAt {
public:
    // Both members are read from the environment before the body overwrites the variable.
    explicit TemporaryFolderAt(const QString& path) : wasSet_(qEnvironmentVariableIsSet("TMPDIR")), before_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", path.toUtf8());
    }
    ~TemporaryFolderAt() {
        if (wasSet_)
            qputenv("TMPDIR", before_);
        else
            qunsetenv("TMPDIR");
    }
    // A copy would put the old value back a second time, and possibly while the other object is
    // still meant to hold the new one.
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    // Needed beside before_, because qgetenv() gives an empty array both for an unset variable and
    // for an empty one.
    bool wasSet_;
    QByteArray before_;
};

// A video that cannot be exported (here: no video inside) is sent as recorded, and the export
// leaves nothing in the temporary folder.
TEST_F(MediaReadersTest, AVideoThatCannotBeExportedIsSentAsRecorded) {
    const QByteArray recorded(8192, '\x5A');
    // The recording lies in the fixture's folder, so whatever turns up in the other one comes from
    // the export.
    const QString path = write("clip.mov", recorded);
    QTemporaryDir temporary;
    {
        // The inner block puts TMPDIR back before the folder is inspected and, further on,
        // deleted.
        const TemporaryFolderAt setting(temporary.path());
        EXPECT_EQ(settled(ContentOperation::videoDataFromLocalMediaId(path)), recorded);
    }
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

// Skipped where the machine cannot make or encode the test video; makeTestVideo() returns the
// reason, or an empty text when the video was made.
TEST_F(MediaReadersTest, AnotherVideoIsExportedToMpeg4) {
    if (!test::canEncodeH264()) GTEST_SKIP() << "GStreamer has no H.264 encoder";
    const QString source = folder.filePath("clip.avi");
    if (const QString why = test::makeTestVideo(source, QStringLiteral("red"), 10); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    QTemporaryDir temporary;
    MediaData exported;
    {
        const TemporaryFolderAt setting(temporary.path());
        exported = settled(ContentOperation::videoDataFromLocalMediaId(source));
    }
    ASSERT_TRUE(exported);
    // An MPEG-4 file starts with a four-byte size and then the type of its first box, so bytes 4
    // to 7 tell it from the AVI source, which starts with RIFF.
    EXPECT_EQ(exported->mid(4, 4), "ftyp");
    EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << "the exported file is removed once read";
}

// The content is no picture although the name says so. It still comes back byte for byte, which
// shows that an asset with an address is read from its file without decoding; the kind decides
// whether it is read at all, and Unknown gives none.
TEST_F(MediaReadersTest, MediaWithAnAddressIsReadFromItsFileByKind) {
    const QByteArray photo("raw bytes, sent as they are");
    const QString path = write("raw.png", photo);
    const PHAssetInfo image(QUrl::fromLocalFile(path), path, PHAssetInfo::Image);
    EXPECT_EQ(settled(ContentOperation::imageDataFromLocalAsset(image)), photo);
    EXPECT_EQ(settled(ContentOperation::mediaDataFromLocalAsset(image)), photo);
    const PHAssetInfo video(QUrl::fromLocalFile(path), path, PHAssetInfo::Video);
    EXPECT_EQ(settled(ContentOperation::mediaDataFromLocalAsset(video)), photo);
    EXPECT_EQ(settled(ContentOperation::mediaDataFromLocalAsset(PHAssetInfo(QUrl::fromLocalFile(path), path, PHAssetInfo::Unknown))),
              std::nullopt);

    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString byIdentifier = writeImage("picked.png", picture);
    // Without an address the read falls back to the identifier, and the PNG comes back re-encoded
    // as JPEG, as for any photo named that way.
    const PHAssetInfo identifierOnly(QUrl(), byIdentifier, PHAssetInfo::Image);
    EXPECT_EQ(jpeg(settled(ContentOperation::mediaDataFromLocalAsset(identifierOnly))).size(), QSize(30, 10));
}

}  // namespace
}  // namespace kuldar
