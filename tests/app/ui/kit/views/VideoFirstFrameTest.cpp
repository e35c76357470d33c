#include "tests/app/platform/TestVideo.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/SpinUntil.h"

#include "app/ui/kit/views/ImageColor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace kuldar {
namespace {

class FirstFrame : public test::ViewsFixture {
protected:
    // Asks for the first frame and waits for the answer, which must come on the main queue and
    // only after the call has returned.
    std::optional<Image> firstFrameOf(const QUrl& video) {
        std::optional<Image> result;
        bool onMainThread = false;
        ImageColor::imageFirstFrameFromVideoFile(video, [&](const Image& image) {
            result = image;
            onMainThread = QThread::currentThread() == qApp->thread();
        });
        EXPECT_FALSE(result) << "never before the call returns";
        test::spinUntil([&] {
            queue.runUntilIdle();
            return result.has_value();
        });
        EXPECT_TRUE(onMainThread);
        return result;
    }

    QTemporaryDir folder;
};

TEST_F(FirstFrame, AMissingOrBrokenVideoGivesNone) {
    const std::optional<Image> missing = firstFrameOf(QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent.avi"))));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isNull());

    QFile garbage(folder.filePath(QStringLiteral("garbage.mp4")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, '\x5A'));
    garbage.close();
    const std::optional<Image> broken = firstFrameOf(QUrl::fromLocalFile(garbage.fileName()));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->isNull());

    const std::optional<Image> nothing = firstFrameOf(QUrl());
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->isNull());
}

// A short red video made with GStreamer's test source, when the installed plugins can encode one.
TEST_F(FirstFrame, TheFirstFrameOfARealVideo) {
    const QString path = folder.filePath(QStringLiteral("red.avi"));
    if (const QString why = test::makeTestVideo(path, QStringLiteral("red"), 5); !why.isEmpty()) GTEST_SKIP() << why.toStdString();

    const std::optional<Image> frame = firstFrameOf(QUrl::fromLocalFile(path));
    ASSERT_TRUE(frame);
    ASSERT_FALSE(frame->isNull());
    EXPECT_EQ(frame->size(), QSizeF(64, 48));
    const QColor middle = frame->pixels().pixelColor(32, 24);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    EXPECT_LT(middle.blue(), 60);

    // A video among the local items gives its first frame too.
    std::optional<Image> item;
    ImageColor::imageFromLocalAssetId(path, [&](const Image& image) { item = image; });
    EXPECT_FALSE(item);
    test::spinUntil([&] {
        queue.runUntilIdle();
        return item.has_value();
    });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->size(), QSizeF(64, 48));
}

}  // namespace
}  // namespace kuldar
