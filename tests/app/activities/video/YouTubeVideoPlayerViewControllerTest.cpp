/*
 * Tests the inline player for the video site, first with a fake site player and then with the real
 * web view. The fixture installs the fake's factory before open() builds the player in a
 * navigation stack inside a host view. The tests then press the bar buttons or play the site's
 * part through the fake, and check where the stack lies and what the fake was asked. The last two
 * tests use no fixture: they check the generated page and hand script messages to the web view
 * themselves, so neither needs the internet.
 */
#include "tests/app/activities/video/FakeYouTubePlayerView.h"
#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WebEngineTest.h"

#include "app/activities/video/VideoPlayerScenes.h"
#include "app/activities/video/WebYouTubePlayerView.h"
#include "app/activities/video/YouTubeVideoPlayerViewController.h"
#include "app/content/records/StepVideoModel.h"
#include "app/platform/Animator.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/web/WebView.h"

#include <QJsonObject>
#include <QLabel>

namespace kuldar {
namespace {

using test::FakeYouTubePlayerView;
using PlayerState = YouTubePlayerViewDelegate::PlayerState;

class VideoSitePlayer : public test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        VideoPlayerScenes::registerScenes(SceneRegistry::shared());
        // Must come before open(), because the controller gets its site player from the registered
        // factory.
        FakeYouTubePlayerView::install();
        screen = new ViewController;
        screen->setAutoFillBackground(true);
        screen->setPalette(QPalette(Qt::white));
        host = new QWidget(screen);
        // The host is smaller than the window and away from its corner, so filling the host and
        // filling the window cannot be mistaken for each other.
        host->setGeometry(40, 50, 320, 200);
        show(screen, {640, 480});
    }
    void TearDown() override {
        // The factory, the scene registry and the animation mode are shared by the whole process,
        // so they are put back for the tests that run afterwards.
        YouTubePlayerView::registerFactory({});
        SceneRegistry::shared().clear();
        Animator::setMode(Animator::Mode::Real);
        WindowFixture::TearDown();
    }

    YouTubeVideoPlayerViewController* open(const QString& id = QStringLiteral("abc_DEF-1")) {
        // The widget goes into the host, while the controller becomes a child of the screen. The
        // pointer turns null when the player is deleted.
        player = YouTubeVideoPlayerViewController::showPlayerInlineWithYoutubeContent(
            StepVideoModel::fromJson(QJsonObject{{"youtube_id", id}}), screen, host);
        settle();
        return player;
    }
    // Null once the player is gone, so tests that look at the stack after its removal keep a
    // pointer of their own.
    UINavigationController* stack() const { return player ? player->navigationController() : nullptr; }

    QPointer<ViewController> screen;
    QPointer<QWidget> host;
    QPointer<YouTubeVideoPlayerViewController> player;
};

TEST_F(VideoSitePlayer, PlaysInlineFillingTheViewWithTheSitesVariables) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(stack());
    EXPECT_EQ(stack()->parentWidget(), host.data());
    EXPECT_EQ(stack()->parentViewController(), screen.data());
    // The geometry is relative to the host, hence (0, 0, 320, 200) and not the host's own place at
    // (40, 50).
    EXPECT_EQ(stack()->geometry(), host->rect());
    FakeYouTubePlayerView* site = FakeYouTubePlayerView::last();
    ASSERT_TRUE(site);
    EXPECT_EQ(site->loadedId, "abc_DEF-1");
    // The whole map is compared, so an extra variable fails as well as a missing one.
    EXPECT_EQ(site->vars, QVariantMap({{"modestbranding", 1}, {"rel", 0}, {"playsinline", 1}, {"fs", 0}}));
    EXPECT_EQ(site->parentWidget(), player->playerContainerView());
    EXPECT_EQ(player->navigationItem()->leftItems(), QList<BarButtonItem*>({player->closeButton()}));
    EXPECT_EQ(player->navigationItem()->rightItems(), QList<BarButtonItem*>({player->fullscreenButton()}));
    EXPECT_EQ(player->fullscreenImageName(), "maximize");
    site->becomeReady();
    // Loading happens on opening, but play waits for the site to report that it is ready; the
    // exact list also rules out a second load.
    EXPECT_EQ(site->calls, QStringList({"load", "play"}));
    test::screenshot(*window, QStringLiteral("video-site-player-inline"));
}

// Over the whole window and back: pressed twice it is inline again with "maximize".
TEST_F(VideoSitePlayer, TheRightButtonMovesItOverTheWindowAndBack) {
    ASSERT_TRUE(open());
    player->fullscreenButton()->trigger();
    settle();
    EXPECT_TRUE(player->isFullscreen());
    EXPECT_EQ(player->fullscreenImageName(), "minimize");
    // The same stack is moved from the host to the window, and its geometry is now measured
    // against the window.
    EXPECT_EQ(stack()->parentWidget(), window.get());
    EXPECT_EQ(stack()->geometry(), window->rect());
    // One button serves both ways: it stays in the bar, and its image name tells which way the
    // next press goes.
    EXPECT_EQ(player->navigationItem()->rightItems(), QList<BarButtonItem*>({player->fullscreenButton()}));

    player->fullscreenButton()->trigger();
    settle();
    EXPECT_FALSE(player->isFullscreen());
    EXPECT_EQ(player->fullscreenImageName(), "maximize");
    EXPECT_EQ(stack()->parentWidget(), host.data());
    EXPECT_EQ(stack()->geometry(), host->rect());
}

// Closing it and the video's end both stop the video and take it off the screen; other states
// change nothing.
TEST_F(VideoSitePlayer, CloseAndTheEndRemoveIt) {
    // The second round opens a new player in the same host, so the first must have left nothing
    // behind.
    for (const bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "close" : "end");
        ASSERT_TRUE(open());
        // Both objects are deleted during the round, and these pointers turn null instead of
        // dangling.
        QPointer<UINavigationController> made = stack();
        QPointer<FakeYouTubePlayerView> site = FakeYouTubePlayerView::last();
        // A state that is not the end must leave the player where it is.
        site->changeTo(PlayerState::Paused);
        EXPECT_TRUE(made->isVisible());
        if (byClose)
            player->closeButton()->trigger();
        else
            site->changeTo(PlayerState::Ended);
        // Read before the deferred deletions run, because the fake is deleted together with its
        // stack.
        EXPECT_TRUE(site->calls.contains("stop"));
        EXPECT_FALSE(screen->childViewControllers().contains(made.data()));
        settle();
        // Removal ends the controller's tie to the screen at once, but the widgets wait for their
        // deferred deletion, which is forced here before the host is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(made) << "the stack is gone";
        EXPECT_TRUE(host->findChildren<QWidget*>().isEmpty());
    }
}

// The page takes the id as a JSON string and refuses ids the site cannot have.
TEST(WebYouTubePlayerView, TheIdIsCheckedAndQuoted) {
    EXPECT_TRUE(YouTubePlayerView::isValidVideoId("dQw-4_w9WgX"));
    // Quotes could end the script's string early and "</script>" the script itself; the empty id
    // and the one with a space are refused too.
    for (const char* bad : {"", "a'b", "a\"b", "x</script>", "a b"}) EXPECT_FALSE(YouTubePlayerView::isValidVideoId(bad)) << bad;
    const QString page = WebYouTubePlayerView::pageHtml("abc", YouTubeVideoPlayerViewController::playerVars());
    EXPECT_TRUE(page.contains(R"(videoId: "abc")"));
    EXPECT_TRUE(page.contains(R"("fs":0)"));
    // The raw string needs the delimiter js, because the text itself contains a bracket followed
    // by a quote, which would end a plain one.
    EXPECT_TRUE(page.contains(R"js(<script src="https://www.youtube.com/iframe_api" onerror="post({event: 'unreachable'})">)js"));
    EXPECT_LT(page.indexOf("function post"), page.indexOf("iframe_api")) << "the error handler exists when the load fails";
    EXPECT_EQ(WebYouTubePlayerView::stateFromSite(0), PlayerState::Ended);
    EXPECT_EQ(WebYouTubePlayerView::stateFromSite(1), PlayerState::Playing);
    // A number without a known state, such as 7, becomes Unknown.
    EXPECT_EQ(WebYouTubePlayerView::stateFromSite(7), PlayerState::Unknown);
}

// Without the internet the site's script fails to load: the player says so instead of staying blank.
TEST(WebYouTubePlayerView, AnUnreachableSiteIsSaidPlainly) {
    test::useWebEngineOffscreen();
    WebYouTubePlayerView view;
    view.resize(320, 180);
    auto* message = view.findChild<QLabel*>("videoSiteUnreachable");
    ASSERT_TRUE(message);
    // The view is never shown, so isVisible would be false for its children in any case; isHidden
    // tells whether the label itself was hidden.
    EXPECT_TRUE(message->isHidden());
    WebView* page = view.findChild<WebView*>();
    ASSERT_TRUE(page);
    // The handler name and the event are the same as in the second message below; only the sending
    // page's address differs, and that alone must make the view ignore it.
    view.didReceiveScriptMessage(page->userContentController(),
                                 {WebYouTubePlayerView::handlerName, QJsonObject{{"event", "unreachable"}}, QUrl("https://elsewhere.example/")});
    EXPECT_TRUE(message->isHidden()) << "another page's message is not heard";
    view.didReceiveScriptMessage(page->userContentController(),
                                 {WebYouTubePlayerView::handlerName, QJsonObject{{"event", "unreachable"}}, WebYouTubePlayerView::pageBaseUrl});
    // From the player's own page address the message counts: the label takes the place of the web
    // page.
    EXPECT_FALSE(message->isHidden());
    EXPECT_TRUE(page->isHidden());
    EXPECT_TRUE(message->text().contains("needs the internet"));
}

}  // namespace
}  // namespace kuldar
