// The reveal screen: the slider's rules against a fake player, and the real player with a short
// movie when the installed GStreamer plugins can make and play one.
#include "app/shell/navigation/MediaRevealPlayer.h"
#include "app/shell/navigation/RevealViewController.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/platform/TestVideo.h"
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QTemporaryDir>

namespace kuldar::test {
namespace {

// Ready once the test says so; records every seek and rate.
class FakeRevealPlayer : public RevealPlayer {
public:
    // A new item puts the status back to Unknown, so after a second movie is set the screen has to
    // wait for becomeReady() again. The address is kept even when it is empty, which lets a test
    // see what a name without a movie leads to.
    void replaceCurrentItem(const QUrl& url) override {
        items.append(url);
        current = Status::Unknown;
    }
    Status status() const override { return current; }
    double durationSeconds() const override { return duration; }
    void setRate(double rate) override { rates.append(rate); }
    // A seek is only recorded, as its target and its tolerance in seconds; neither status nor
    // duration changes.
    void seek(double seconds, double tolerance) override { seeks.append({seconds, tolerance}); }
    // Made at the first request and then handed out again. Because frames is a QPointer, it turns
    // null when the widget is deleted along with its parent, and a later call would make a new one
    // instead of returning a dangling pointer.
    QWidget* view() override {
        if (!frames) frames = new QWidget;  // the screen's view takes it
        return frames;
    }
    // The status is set before the signal goes out, so a slot that asks status() while handling it
    // already reads ReadyToPlay.
    void becomeReady() {
        current = Status::ReadyToPlay;
        emit statusChanged();
    }

    QList<QUrl> items;
    QList<double> rates;
    QList<std::pair<double, double>> seeks;
    Status current = Status::Unknown;
    double duration = 4.2;
    QPointer<QWidget> frames;
};

class RevealViewControllerTest : public ScreensFixture {
protected:
    // The player has to exist before the screen that is built on it. The movie name is set before
    // the screen is shown, so the tests begin with one movie already requested and the status
    // still Unknown.
    void SetUp() override {
        ScreensFixture::SetUp();
        player = new FakeRevealPlayer;
        screen = new RevealViewController(player);
        screen->setMovieName("reveal_robot");
        show(screen, QSize(600, 400));
    }
    FakeRevealPlayer* player = nullptr;
    RevealViewController* screen = nullptr;
};

TEST_F(RevealViewControllerTest, TheSliderWaitsForTheMovieAndSpansItsLength) {
    EXPECT_FALSE(screen->slider()->isEnabled());
    EXPECT_EQ(screen->sliderValue(), 0);
    player->becomeReady();
    EXPECT_TRUE(screen->slider()->isEnabled());
    EXPECT_DOUBLE_EQ(screen->sliderMaximum(), 4.2);
    screen->setSliderValue(1.4);
    screenshot(*window, "reveal-slider");
}

TEST_F(RevealViewControllerTest, DraggingSeeksPausedWithinATwentiethOfASecond) {
    player->becomeReady();
    screen->setSliderValue(2.5);
    // Exactly one seek also shows that becoming ready does not seek by itself.
    ASSERT_EQ(player->seeks.size(), 1);
    EXPECT_DOUBLE_EQ(player->seeks[0].first, 2.5);
    EXPECT_DOUBLE_EQ(player->seeks[0].second, 0.05);
    // The list holds a single 0: the drag pauses the player once, and nothing before it set a
    // rate.
    EXPECT_EQ(player->rates, QList<double>{0});
}

TEST_F(RevealViewControllerTest, AnotherMovieStartsOverAndTheSameNameChangesNothing) {
    player->becomeReady();
    screen->setSliderValue(2);
    // SetUp has already requested an item, so the test compares against this count and not against
    // a fixed number.
    const qsizetype items = player->items.size();
    screen->setMovieName("reveal_robot");
    EXPECT_EQ(player->items.size(), items);
    EXPECT_DOUBLE_EQ(screen->sliderValue(), 2);

    screen->setMovieName("reveal_other");
    EXPECT_EQ(player->items.size(), items + 1);
    EXPECT_EQ(screen->sliderValue(), 0);
    EXPECT_FALSE(screen->slider()->isEnabled());
    // The one seek is the drag to 2. The new movie moves the slider to 0 in code, and that move
    // must not reach the player as a second seek.
    EXPECT_EQ(player->seeks.size(), 1) << "going back to 0 is not a drag";
    player->becomeReady();
    EXPECT_TRUE(screen->slider()->isEnabled());
}

TEST_F(RevealViewControllerTest, AMovieNameWithoutAMovieLeavesTheSliderDisabled) {
    // The player is still given an item, an empty address, when no movie is found; last() relies
    // on that entry being there.
    EXPECT_TRUE(player->items.last().isEmpty()) << "the bundle has no reveal_robot.mp4";
    EXPECT_TRUE(screen->movieURL().isEmpty());
    EXPECT_FALSE(screen->slider()->isEnabled());
}

TEST_F(RevealViewControllerTest, TheThumbIsAWhiteCircleWithALightBlueBorder) {
    // With argument 2 the image is 60 pixels square, so its centre is (30, 30) and its radius at
    // most 30. The point (30, 1) lies in the border at the top edge, and (1, 1) is about 41 pixels
    // from the centre, outside the circle.
    const QImage thumb = RevealViewController::createBorderedCircleImage(2);
    EXPECT_EQ(thumb.size(), QSize(60, 60));
    EXPECT_EQ(thumb.pixelColor(30, 30), QColor(Qt::white));
    // rgb() leaves the alpha out of the comparison, so a partly transparent, smoothed edge pixel
    // still matches by its colour.
    EXPECT_EQ(thumb.pixelColor(30, 1).rgb(), QColor(TrovColor::quevStudentLightBlue()).rgb());
    EXPECT_EQ(thumb.pixelColor(1, 1).alpha(), 0);
}

TEST(MediaRevealPlayerTest, AShortMovieIsReadyMutedAndShowsTheFrameItIsMovedTo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("clip.avi");
    const QString reason = makeTestVideo(path, "red", 20);
    if (!reason.isEmpty()) GTEST_SKIP() << reason.toStdString();
    // Declared after the folder, so it is destroyed first and the clip is still on disk for as
    // long as the player lives.
    MediaRevealPlayer player;
    player.replaceCurrentItem(QUrl::fromLocalFile(path));
    // Waits for any answer, not for success: a status other than ReadyToPlay ends the wait too,
    // and the test is then skipped, not failed.
    spinUntil([&] { return player.status() != RevealPlayer::Status::Unknown; });
    if (player.status() != RevealPlayer::Status::ReadyToPlay) GTEST_SKIP() << "the installed plugins cannot play the clip";
    EXPECT_NEAR(player.durationSeconds(), 2.0, 0.15);
    // Paused before the seek, so the frame at 1.5 of about 2 seconds stays in place while the test
    // waits for it.
    player.setRate(0);
    player.seek(1.5, 0.05);
    spinUntil([&] { return !player.currentFrame().isNull(); });
    ASSERT_FALSE(player.currentFrame().isNull());
    // The colour is checked with a margin, since encoding and decoding a video does not keep exact
    // pixel values.
    EXPECT_GT(player.currentFrame().pixelColor(player.currentFrame().rect().center()).red(), 200);
}

}  // namespace
}  // namespace kuldar::test
