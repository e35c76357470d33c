/*
 * Puts the app's video player in an on-screen window and checks how it is presented, dismissed and
 * played. The fixture registers the player's scenes before each test, and most tests take a player
 * from the registry, give it the address of a file that does not exist and present it. Presenting,
 * resizing and dismissing take effect inside the call, so geometry and appearance are read
 * straight afterwards. The load status comes later and is waited for with spinUntil, and deletions
 * need flush(). The last test generates a clip and looks at the pixels on screen.
 */
#include "app/activities/video/CameraVideoPlayerViewController.h"
#include "app/activities/video/VideoPlayerScenes.h"
#include "app/activities/video/VideoPlayerViewController.h"
#include "app/platform/Animator.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/VideoPlayerView.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/video/VideoPlayerPresenter.h"
#include "tests/app/platform/TestVideo.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SpinUntil.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

class VideoPlayerViewControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The resources and the English strings are loaded once for the suite, before a player
        // exists; the Done button's title is compared in English.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }
    void SetUp() override {
        // The tests compare geometry and appearance right after presenting or dismissing, with no
        // wait between, so an animation must not still be running.
        Animator::setMode(Animator::Mode::Immediate);
        VideoPlayerScenes::registerScenes(SceneRegistry::shared());
        root = new ViewController;
        root->setAutoFillBackground(true);
        // White has a red part of 255, so a screenshot showing this root instead of the blue clip
        // fails the "red below 60" check of the last test.
        root->setPalette(QPalette(Qt::white));
        window.setRootViewController(root);
        window.resize(480, 360);
        window.show();
    }
    void TearDown() override {
        // A dismissed player has no parent widget left to delete it, so it is deleted here, while
        // the window still stands. If it is gone already the pointer is null, and deleting null
        // does nothing.
        delete player.data();
        SceneRegistry::shared().clear();
    }

    VideoPlayerViewController* makePlayer(const QUrl& url) {
        player = SceneRegistry::shared().instantiateAs<VideoPlayerViewController>(VideoPlayerScreen::storyboardName,
                                                                                  VideoPlayerScreen::sceneIdentifier);
        // The address is set before the view loads, because loading the view is what hands it to
        // the player view. A null from the registry is returned as it is.
        if (player) player->initWithContentURL(url);
        return player;
    }
    // The file is never created in the temporary folder, so a load ends in Failed and most tests
    // need no real clip.
    QUrl missingVideo() const { return QUrl::fromLocalFile(folder.filePath(QStringLiteral("absent.avi"))); }

    // Runs what waits, the deletions too.
    static void flush() {
        QApplication::processEvents();
        // processEvents alone leaves out deletions asked for by deleteLater at this level, so they
        // are sent explicitly; the null receiver means for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The windows laid over the application's.
    static QList<Window*> overlays(const Window& under) {
        QList<Window*> found;
        for (Window* each : Window::allWindows())
            if (each != &under) found.append(each);
        return found;
    }

    // Members are destroyed in reverse order, so the folder with the clip outlives the window that
    // shows it.
    QTemporaryDir folder;
    Window window;
    QPointer<ViewController> root;
    QPointer<VideoPlayerViewController> player;
};

TEST_F(VideoPlayerViewControllerTest, IsTheRegisteredPlayerAndStartsWhenLoaded) {
    ASSERT_TRUE(makePlayer(missingVideo()));
    EXPECT_EQ(player->url(), missingVideo());
    EXPECT_TRUE(player->playerView()->source().isEmpty()) << "nothing before the view loads";
    player->loadViewIfNeeded();
    EXPECT_EQ(player->playerView()->source(), missingVideo());
    // Waits for any known status, not for Failed, so that a wrong one is reported by the next
    // line.
    test::spinUntil([&] { return player->playerView()->status() != VideoPlayerView::Status::Unknown; });
    EXPECT_EQ(player->playerView()->status(), VideoPlayerView::Status::Failed);
}

// Over the whole window and above its screens in a window of its own, with Done; Done takes it
// away, paused, and the window with it.
TEST_F(VideoPlayerViewControllerTest, PresentedInTheWindowItCoversItUntilDone) {
    makePlayer(missingVideo())->presentInWindow();
    EXPECT_TRUE(player->isPresentedInWindow());
    Window* own = player->presentingWindow();
    ASSERT_TRUE(own);
    EXPECT_EQ(overlays(window), QList<Window*>({own}));
    // The player's window is placed in the coordinates of the application's window: it starts at
    // (0, 0) and has the same size.
    EXPECT_EQ(own->geometry(), window.rect());
    auto* playerRoot = qobject_cast<PresentVideoPlayerViewController*>(own->rootViewController());
    ASSERT_TRUE(playerRoot);
    EXPECT_EQ(player->parentViewController(), playerRoot);
    EXPECT_EQ(playerRoot->supportedInterfaceOrientations(), InterfaceOrientationMaskAllButUpsideDown);
    EXPECT_EQ(player->geometry(), window.rect());
    EXPECT_EQ(player->appearance(), ViewController::Appearance::Appeared);
    EXPECT_TRUE(player->doneButton()->isVisible());
    EXPECT_EQ(player->doneButton()->displayedTitle(), QStringLiteral("Done")) << "the whole title shows";
    // (240, 180) is the middle of the 480 by 360 window. Finding the player view there shows that
    // it lies above the root.
    EXPECT_EQ(window.childAt(240, 180), player->playerView());
    // From 480 by 360 to 500 by 400: the overlay and the player must both follow within the
    // resize, as nothing is awaited before the checks.
    window.resize(500, 400);
    EXPECT_EQ(own->geometry(), window.rect());
    EXPECT_EQ(player->geometry(), window.rect());

    // The position is taken after the resize, which may have moved the button. The click goes
    // through the window, so it would miss if something covered Done.
    const QPoint done = player->doneButton()->mapTo(&window, player->doneButton()->rect().center());
    test::clickAt(window, done);
    EXPECT_FALSE(player->isPresentedInWindow());
    // Dismissal detaches the player but does not delete it, so its state can still be read below.
    EXPECT_FALSE(player->parentWidget());
    EXPECT_EQ(player->appearance(), ViewController::Appearance::Disappeared);
    EXPECT_FALSE(player->playerView()->isPlaying());
    // The emptied window may be waiting for its deferred deletion, so the overlays are counted
    // after the flush.
    flush();
    EXPECT_TRUE(overlays(window).isEmpty()) << "no window left behind";
    EXPECT_EQ(window.childAt(240, 180), root.data());
}

// Recorded media play on a root that allows only landscape.
TEST_F(VideoPlayerViewControllerTest, InTheCameraWindowTheRootIsLandscapeOnly) {
    makePlayer(missingVideo())->presentInCameraWindow();
    ASSERT_TRUE(player->presentingWindow());
    auto* cameraRoot = qobject_cast<CameraVideoPlayerViewController*>(player->presentingWindow()->rootViewController());
    ASSERT_TRUE(cameraRoot);
    EXPECT_EQ(cameraRoot->supportedInterfaceOrientations(), InterfaceOrientationMaskLandscape);
    // Closed from the root's side here, not with Done; the player and its window must go just the
    // same.
    cameraRoot->dismissMoviePlayerViewControllerAnimated();
    flush();
    EXPECT_FALSE(player->isPresentedInWindow());
    EXPECT_TRUE(overlays(window).isEmpty());
}

// A bare spinner while it is not known whether the video plays; gone once it is.
TEST_F(VideoPlayerViewControllerTest, ASpinnerTurnsUntilTheStatusIsKnown) {
    makePlayer(missingVideo())->presentInWindow();
    // The load may already have failed by now, so the spinner is checked only while the status is
    // still unknown.
    if (player->playerView()->status() == VideoPlayerView::Status::Unknown) {
        EXPECT_TRUE(player->spinner()->isAnimating());
    }
    test::spinUntil([&] { return player->playerView()->status() != VideoPlayerView::Status::Unknown; });
    EXPECT_EQ(player->playerView()->status(), VideoPlayerView::Status::Failed);
    EXPECT_FALSE(player->spinner()->isAnimating());
    EXPECT_FALSE(player->spinner()->isVisible());
}

// The presenter's close takes a player out of the window as well.
TEST_F(VideoPlayerViewControllerTest, ThePresentersCloseEndsAPlayerInTheWindow) {
    VideoPlayerPresenter presenter(root);
    const QString address = missingVideo().toString();
    presenter.playFullScreenWith(address);
    // The presenter made this player, and finds it by the same address string. Keeping it in the
    // fixture's pointer lets TearDown delete it.
    player = qobject_cast<VideoPlayerViewController*>(presenter.playerFrom(address));
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isPresentedInWindow());
    presenter.close();
    EXPECT_FALSE(player->isPresentedInWindow());
    EXPECT_FALSE(player->parentWidget());
    EXPECT_EQ(player->appearance(), ViewController::Appearance::Disappeared);
    flush();
    EXPECT_TRUE(overlays(window).isEmpty());
    EXPECT_EQ(window.childAt(240, 180), root.data());
}

// Presenting alone starts the clip: nothing here calls play.
TEST_F(VideoPlayerViewControllerTest, PlaysARealClipInTheWindow) {
    const QString path = folder.filePath(QStringLiteral("blue.avi"));
    // An empty text means the clip was made; otherwise it is the reason, and the test is skipped,
    // not failed.
    if (const QString why = test::makeTestVideo(path, QStringLiteral("blue"), 40); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    makePlayer(QUrl::fromLocalFile(path))->presentInWindow();
    VideoPlayerView* view = player->playerView();
    // Failed ends the wait as well, so that a clip that cannot be decoded is reported by the next
    // line. Waiting for a frame, not just for the status, gives the screenshot a picture to show.
    test::spinUntil([&] { return !view->currentFrame().isNull() || view->status() == VideoPlayerView::Status::Failed; });
    ASSERT_EQ(view->status(), VideoPlayerView::Status::ReadyToPlay);
    EXPECT_TRUE(view->isPlaying());
    const QImage picture = test::screenshot(window, QStringLiteral("video-player-in-window"));
    const QColor middle = test::pixel(picture, {240, 150});
    // The limits leave room for the shift that video coding gives to pure blue (0, 0, 255).
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
    player->pause();
    EXPECT_FALSE(view->isPlaying());
}

}  // namespace
}  // namespace kuldar
