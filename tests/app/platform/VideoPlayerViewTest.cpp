/*
 * Plays a missing file and a generated clip in a small view, and checks both the reported status
 * and the pixels drawn. Loading goes on while the event loop turns, so each test spins until the
 * status or the first frame arrives before it looks.
 */
#include "app/platform/VideoPlayerView.h"
#include "tests/app/platform/TestVideo.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

class VideoPlayerViewTest : public testing::Test {
protected:
    // The pixel positions used below count on this size.
    VideoPlayerViewTest() { view.resize(160, 120); }

    QTemporaryDir folder;
    VideoPlayerView view;
};

TEST_F(VideoPlayerViewTest, AVideoThatCannotPlayFailsAndSaysSo) {
    int statuses = 0;
    QObject::connect(&view, &VideoPlayerView::statusChanged, &view, [&] { ++statuses; });
    view.setSource(QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent.avi"))));
    view.play();
    test::spinUntil([&] { return view.status() != VideoPlayerView::Status::Unknown; });
    EXPECT_EQ(view.status(), VideoPlayerView::Status::Failed);
    EXPECT_GE(statuses, 1);
    EXPECT_TRUE(view.currentFrame().isNull());
    // The message is white on black in the middle.
    const QImage picture = test::screenshot(view, QStringLiteral("video-player-failed"));
    bool white = false;
    // Searches the middle third of the height, rows 40 to 79 of 120, and stops at the first light
    // pixel, so the exact wording and font do not matter.
    for (int y = 40; y < 80 && !white; ++y)
        for (int x = 0; x < 160 && !white; ++x) white = test::pixel(picture, {x, y}).lightness() > 200;
    EXPECT_TRUE(white);
    EXPECT_TRUE(test::colorNear(test::pixel(picture, {2, 2}), Qt::black));
}

// A short red clip plays and shows fitted into the view; a pause holds it.
TEST_F(VideoPlayerViewTest, PlaysARealClipAndPauses) {
    const QString path = folder.filePath(QStringLiteral("red.avi"));
    // 40 frames at 10 per second last four seconds, which leaves time to check that the clip is
    // still playing.
    if (const QString why = test::makeTestVideo(path, QStringLiteral("red"), 40); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    view.setSource(QUrl::fromLocalFile(path));
    view.play();
    // A failure ends the wait too, and the status check below then reports it.
    test::spinUntil([&] { return !view.currentFrame().isNull() || view.status() == VideoPlayerView::Status::Failed; });
    ASSERT_EQ(view.status(), VideoPlayerView::Status::ReadyToPlay);
    EXPECT_TRUE(view.isPlaying());
    const QImage picture = test::screenshot(view, QStringLiteral("video-player-playing"));
    // The 64x48 clip has the view's 4:3 shape and fills it at 2.5 times its size, so this point
    // shows the clip's pixel (16, 16). The colour limits leave room for JPEG losses.
    const QColor middle = test::pixel(picture, {40, 40});
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);

    view.pause();
    EXPECT_FALSE(view.isPlaying());
}

}  // namespace
}  // namespace kuldar
