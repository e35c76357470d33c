/*
 * Exports video files to MPEG-4 through AssetTrovNative and looks at both the answer and what is
 * left on disk. The fixture's exported() turns the callback into a return value by running the
 * main queue until the answer comes. Each test works in a temporary folder of its own and lists it
 * afterwards, hidden files included, so a leftover partial output shows up. The real conversion
 * needs a source video made with the GStreamer tools and is skipped where that cannot be done.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/SpinUntil.h"

#include "app/ui/kit/inputs/AssetTrovNative.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace kuldar {
namespace {

class AssetExport : public test::ViewsFixture {
protected:
    // Exports and waits for the answer, which must come on the main queue after the call returned.
    bool exported(const QUrl& asset, const QUrl& output, const QString& preset = AssetTrovNative::highestQualityPreset,
                  const QString& fileType = AssetTrovNative::mpeg4FileType) {
        // Empty means no answer yet, which a plain bool could not tell apart from a refusal.
        std::optional<bool> answer;
        bool onMainThread = false;
        AssetTrovNative::exportWithPreset(asset, preset, fileType, output, [&](bool done) {
            answer = done;
            onMainThread = QThread::currentThread() == qApp->thread();
        });
        // Holds for refusals too: even an export turned down at once answers through the queue.
        EXPECT_FALSE(answer) << "never before the call returns";
        // The main queue moves only when it is run, so every turn of the wait has to run it or the
        // answer would never be delivered.
        test::spinUntil([&] {
            queue.runUntilIdle();
            return answer.has_value();
        });
        // Also catches a wait that ended without any answer: the flag is then still false, while
        // the returned false alone would look like a refusal.
        EXPECT_TRUE(onMainThread);
        return answer.value_or(false);
    }

    QUrl file(const QString& name) const { return QUrl::fromLocalFile(folder.filePath(name)); }
    // Nothing but the given files in the folder: no partial output left behind.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A short red video with a tone, made with GStreamer's test sources, when an H.264 encoder is
    // there to convert it.
    bool makeTestVideo(const QString& path) {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        const QString inspector = QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0"));
        if (launcher.isEmpty() || inspector.isEmpty()) return false;
        QProcess encoders;
        // gst-inspect-1.0 --exists prints nothing and tells by its exit code, 0 for yes, whether
        // the element is installed.
        encoders.start(inspector, {QStringLiteral("--exists"), QStringLiteral("x264enc")});
        if (!encoders.waitForFinished(30000) || encoders.exitCode() != 0) return false;
        QProcess maker;
        // Ten frames at ten a second make one second of video. Pictures are stored as JPEG and
        // sound as Vorbis, so making the source does not itself use the H.264 encoder. The closing
        // "mux." leads the sound into the same muxer as the pictures.
        maker.start(launcher, QStringList{"-q", "videotestsrc", "num-buffers=10", "pattern=red", "!",
                                          "video/x-raw,width=64,height=48,framerate=10/1", "!", "jpegenc", "!",
                                          "matroskamux", "name=mux", "!", "filesink", "location=" + path,
                                          "audiotestsrc", "num-buffers=10", "!", "audioconvert", "!", "vorbisenc", "!", "mux."});
        // The wait returns false on a timeout and when the program could not start, so each of
        // these counts as no video.
        return maker.waitForFinished(30000) && maker.exitCode() == 0 && QFile::exists(path);
    }

    QTemporaryDir folder;
};

// Each call has one thing wrong with its arguments and the rest in order, so a refusal can be put
// down to that one thing. The text in the asset is never reached.
TEST_F(AssetExport, RefusedAtOnceWithoutAFile) {
    QFile asset(folder.filePath(QStringLiteral("clip.mov")));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write("not really a video");
    asset.close();
    EXPECT_FALSE(exported(file("clip.mov"), file("out.mp4"), QStringLiteral("LowQuality"))) << "an unknown preset";
    EXPECT_FALSE(exported(file("clip.mov"), file("out.mp4"), AssetTrovNative::highestQualityPreset, QStringLiteral("avi")))
        << "an unknown file type";
    EXPECT_FALSE(exported(file("absent.mov"), file("out.mp4"))) << "a missing asset";
    EXPECT_FALSE(exported(QUrl(QStringLiteral("https://example.org/clip.mov")), file("out.mp4"))) << "not a local file";
    EXPECT_FALSE(exported(file("clip.mov"), QUrl(QStringLiteral("https://example.org/out.mp4"))));
    EXPECT_EQ(files(), QStringList{QStringLiteral("clip.mov")});
}

// The converter starts and fails on what is no video: nothing half-written remains.
TEST_F(AssetExport, AFileThatIsNoVideoLeavesNothing) {
    QFile asset(folder.filePath(QStringLiteral("clip.mov")));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    // The asset exists and the arguments are all acceptable, so only the content can make the
    // export fail.
    asset.write(QByteArray(8192, '\x5A'));
    asset.close();
    EXPECT_FALSE(exported(file("clip.mov"), file("out.mp4")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("clip.mov")});
}

TEST_F(AssetExport, AVideoBecomesAnMpeg4File) {
    const QString source = folder.filePath(QStringLiteral("clip.mkv"));
    if (!makeTestVideo(source)) GTEST_SKIP() << "no H.264 encoder, or the GStreamer plugins cannot make a test video";
    ASSERT_TRUE(exported(file("clip.mkv"), file("clip.mp4")));
    // The list is sorted by name and complete, so nothing but the source and the finished output
    // may be there.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("clip.mkv"), QStringLiteral("clip.mp4")}));
    QFile output(folder.filePath(QStringLiteral("clip.mp4")));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    const QByteArray content = output.readAll();
    // An MPEG-4 file opens with a four-byte length followed by the type of its first box, so the
    // name stands at bytes 4 to 7.
    EXPECT_EQ(content.mid(4, 4), QByteArray("ftyp")) << "an MPEG-4 file";
    EXPECT_TRUE(content.contains("moov")) << "finished: its index is written";

    // It plays: its first frame is the red of the source.
    std::optional<Image> frame;
    ImageColor::imageFirstFrameFromVideoFile(file("clip.mp4"), [&](const Image& image) { frame = image; });
    test::spinUntil([&] {
        queue.runUntilIdle();
        return frame.has_value();
    });
    // Fails as well when the wait ended without a frame, before the lines below use it.
    ASSERT_TRUE(frame && !frame->isNull());
    const QColor middle = frame->pixels().pixelColor(frame->pixels().width() / 2, frame->pixels().height() / 2);
    // The limits are loose, because two lossy encodings shift the pure red of the source a little.
    EXPECT_GT(middle.red(), 180);
    EXPECT_LT(middle.green(), 80);

    // The output is never overwritten, and an unwritable place gets nothing.
    EXPECT_FALSE(exported(file("clip.mkv"), file("clip.mp4")));
    EXPECT_EQ(output.size(), content.size());
    QDir(folder.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    const bool canWrite = QFile(folder.filePath(QStringLiteral("locked/probe"))).open(QIODevice::WriteOnly);  // root writes anyway
    // When the probe could be written, the folder is not really locked and already holds the probe
    // file, so neither check would mean anything.
    if (!canWrite) {
        EXPECT_FALSE(exported(file("clip.mkv"), file("locked/clip.mp4")));
        EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("locked"))).isEmpty());
    }
    // A folder that does not exist is not created for the output; the export is refused.
    EXPECT_FALSE(exported(file("clip.mkv"), file("missing-folder/clip.mp4")));
    // Gives back the right to write, so that the temporary folder can be cleared along with
    // anything inside this one.
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace kuldar
