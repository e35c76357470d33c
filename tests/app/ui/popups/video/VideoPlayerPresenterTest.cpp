/*
 * Tests how a presenter builds, finds, pauses and releases video players, with a fake player that
 * counts the calls it gets. SetUp registers the fake in the shared scene registry, so a play
 * request makes one without any real video. The presenter files each player under the address text
 * it was given, and the tests look it up by that same text. Ownership is the other theme: a player
 * placed in a view outlives the presenter, while one detached by close goes with it. QPointers
 * show when a player is really deleted.
 */
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/popups/video/VideoPlayerPresenter.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Records what the presenter asks of it.
class FakeVideoPlayer : public VideoPlayerScreen {
public:
    void initWithContentURL(const QUrl& url) override { this->url = url; }
    void presentInWindow() override { ++presentations; }
    void pause() override { ++pauses; }

    QUrl url;
    int presentations = 0;
    int pauses = 0;
    // Set by viewDidLoad, so it tells whether the player's view was loaded and not merely created.
    bool loaded = false;

protected:
    void viewDidLoad() override { loaded = true; }
};

class VideoPlayerPresenterTest : public testing::Test {
protected:
    void SetUp() override {
        // The factory captures the fixture, so TearDown must clear the shared registry before the
        // fixture is gone. It counts the players made, which lets a test prove that none was even
        // built.
        SceneRegistry::shared().registerScene(VideoPlayerScreen::storyboardName, VideoPlayerScreen::sceneIdentifier, [this] {
            ++made;
            return new FakeVideoPlayer;
        });
        container = new ViewController;
        // The host is a plain child view inside the container, so a player's parent widget and its
        // parent controller are two different objects.
        host = new QWidget(container);
        host->setGeometry(20, 30, 320, 180);
        window.setRootViewController(container);
        window.resize(640, 480);
        window.show();
    }
    void TearDown() override { SceneRegistry::shared().clear(); }

    // The cast holds because the registered factory makes only fakes. When no player is found the
    // result stays null.
    FakeVideoPlayer* player(const QString& address) const { return static_cast<FakeVideoPlayer*>(presenter->playerFrom(address)); }
    static void settle() {
        // processEvents alone does not deliver deletions queued with deleteLater here, so they are
        // sent explicitly.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Window window;
    QPointer<ViewController> container;
    QPointer<QWidget> host;
    // Declared after the window, so at the end of a test the presenter is destroyed while the
    // window still exists.
    std::unique_ptr<VideoPlayerPresenter> presenter;
    int made = 0;

    // Not part of SetUp, so a test can first change the host or the registry.
    void makePresenter() { presenter = std::make_unique<VideoPlayerPresenter>(container); }
};

const QString clip = QStringLiteral("https://videos.example.invalid/lesson.mp4");

TEST_F(VideoPlayerPresenterTest, InvalidAddressesBuildNothing) {
    makePresenter();
    EXPECT_EQ(presenter->containerViewController(), container.data());
    EXPECT_FALSE(presenter->playerFrom(clip)) << "before any play";
    // An empty text, a space in the path and an IPv6 bracket that is never closed. QUrl's tolerant
    // parsing would turn the space into %20, so refusing that address takes a stricter check.
    for (const QString& address : {QString(), QStringLiteral("https://videos.example.invalid/a lesson.mp4"),
                                   QStringLiteral("http://[::1/clip.mp4")}) {
        presenter->playInlineWith(address, host);
        presenter->playFullScreenWith(address);
        EXPECT_FALSE(presenter->playerFrom(address)) << address.toStdString();
    }
    // Nothing was made at all, so the address is judged before the scene is asked for.
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(presenter->players().isEmpty());
    EXPECT_TRUE(container->childViewControllers().isEmpty());
}

TEST_F(VideoPlayerPresenterTest, InlinePlayersFillTheirViewAsChildrenOfTheContainer) {
    makePresenter();
    presenter->playInlineWith(clip, host);
    FakeVideoPlayer* inline_ = player(clip);
    ASSERT_TRUE(inline_);
    EXPECT_EQ(inline_->url, QUrl(clip));
    EXPECT_TRUE(inline_->loaded) << "it plays once loaded";
    EXPECT_EQ(inline_->parentViewController(), container.data());
    EXPECT_EQ(inline_->parentWidget(), host.data());
    EXPECT_TRUE(inline_->isVisible());
    // Resized after the play, to show that the player follows its view and did not just copy its
    // size once.
    host->resize(400, 225);
    QApplication::processEvents();
    EXPECT_EQ(inline_->geometry(), host->rect());
    EXPECT_EQ(inline_->presentations, 0);

    // The text is the key as given: another spelling of the same video is another player.
    const QString spelledOtherwise = QStringLiteral("https://VIDEOS.example.invalid/lesson.mp4");
    // QUrl lowers the case of a host name, so a key taken from the parsed address would make these
    // two the same. The raw text keeps them apart.
    presenter->playFullScreenWith(spelledOtherwise);
    ASSERT_TRUE(player(spelledOtherwise));
    EXPECT_NE(player(spelledOtherwise), inline_);
    EXPECT_EQ(player(spelledOtherwise)->presentations, 1);
    EXPECT_EQ(presenter->players().size(), 2);
}

TEST_F(VideoPlayerPresenterTest, CloseWithPausesOnlyThatPlayerAndLeavesItWhereItIs) {
    makePresenter();
    const QString other = QStringLiteral("file:///videos/other.mp4");
    presenter->playInlineWith(clip, host);
    presenter->playFullScreenWith(other);
    presenter->closeWith(clip);
    // An address that was never played is ignored; the counts below stay at one and zero.
    presenter->closeWith(QStringLiteral("file:///videos/unknown.mp4"));
    EXPECT_EQ(player(clip)->pauses, 1);
    EXPECT_EQ(player(other)->pauses, 0);
    EXPECT_EQ(player(clip)->parentViewController(), container.data());
    EXPECT_EQ(player(clip)->parentWidget(), host.data());
}

TEST_F(VideoPlayerPresenterTest, ClosePausesAndDetachesEveryPlayerButKeepsThem) {
    makePresenter();
    const QString other = QStringLiteral("file:///videos/other.mp4");
    presenter->playInlineWith(clip, host);
    presenter->playInlineWith(other, host);
    presenter->close();
    for (const QString& address : {clip, other}) {
        FakeVideoPlayer* closed = player(address);
        ASSERT_TRUE(closed) << "still found after close";
        // One pause for each player, with no second one for being detached.
        EXPECT_EQ(closed->pauses, 1);
        // Both ties are cut: the controller's, and the widget's that would have let the host
        // delete the player.
        EXPECT_FALSE(closed->parentViewController());
        EXPECT_FALSE(closed->parentWidget());
    }
    EXPECT_TRUE(container->childViewControllers().isEmpty());
    EXPECT_TRUE(host->findChildren<VideoPlayerScreen*>().isEmpty());

    // Nobody else holds them now: they go with the presenter.
    QPointer<VideoPlayerScreen> kept = player(clip);
    // With no parent left, the player has only the presenter to delete it, and that happens at
    // once, without settle.
    presenter.reset();
    EXPECT_TRUE(kept.isNull());
}

// The player a second play of the same address replaces would play on unreachable: it is
// paused, taken out and deleted.
TEST_F(VideoPlayerPresenterTest, ASecondPlayOfTheSameAddressStopsTheFirstPlayer) {
    makePresenter();
    presenter->playInlineWith(clip, host);
    // Watches the first player after the presenter has let go of it, and turns null once it is
    // deleted.
    QPointer<FakeVideoPlayer> first = player(clip);
    presenter->playInlineWith(clip, host);
    // Still alive straight after the second play, because its deletion is only queued. That leaves
    // time to check that it was paused and detached; settle below then carries the deletion out.
    ASSERT_TRUE(first);
    EXPECT_NE(player(clip), first.data());
    EXPECT_EQ(first->pauses, 1);
    EXPECT_FALSE(first->parentViewController());
    EXPECT_FALSE(first->parentWidget());
    EXPECT_EQ(container->childViewControllers(), QList<ViewController*>{player(clip)});
    EXPECT_EQ(presenter->players().size(), 1);
    settle();
    EXPECT_TRUE(first.isNull());
}

TEST_F(VideoPlayerPresenterTest, PlayersInAViewOutliveThePresenter) {
    makePresenter();
    presenter->playInlineWith(clip, host);
    QPointer<VideoPlayerScreen> inline_ = player(clip);
    // Unlike after close, the player still has the host as its parent, so the presenter must leave
    // it alone.
    presenter.reset();
    EXPECT_FALSE(inline_.isNull());
    EXPECT_EQ(inline_->parentWidget(), host.data());
}

TEST_F(VideoPlayerPresenterTest, AHostWithALayoutTakesThePlayerIntoIt) {
    auto* column = new QVBoxLayout(host);
    // Without this the style's default margins would keep the player smaller than the host, and
    // the rectangles would differ.
    column->setContentsMargins(0, 0, 0, 0);
    makePresenter();
    presenter->playInlineWith(clip, host);
    // The layout places its widgets when its posted request is handled, so the geometry is right
    // only after this.
    QApplication::processEvents();
    EXPECT_EQ(player(clip)->geometry(), host->rect());
}

TEST_F(VideoPlayerPresenterTest, WithoutARegisteredPlayerNothingIsBuilt) {
    // Undoes the registration from SetUp. The address is a valid one, so the missing scene is the
    // only reason that nothing is built.
    SceneRegistry::shared().clear();
    makePresenter();
    presenter->playInlineWith(clip, host);
    EXPECT_FALSE(presenter->playerFrom(clip));
    EXPECT_TRUE(container->childViewControllers().isEmpty());
}

}  // namespace
}  // namespace kuldar
