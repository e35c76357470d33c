/*
 * Runs the video screen by moving its whole navigation stack between the presenting view and a
 * window, so the same player goes on in either place. Content and view may arrive in either order,
 * and the video is loaded once both exist. Playing starts when the player reports that it is
 * ready. The close button, the video's end and the screen's disappearance all lead to dismiss,
 * which does its work once and disposes of the stack.
 */
#include "app/activities/video/YouTubeVideoPlayerViewController.h"

#include "app/activities/video/YouTubePlayerView.h"
#include "app/content/records/YoutubePlayable.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "link/platform/MainQueue.h"

#include <QIcon>

namespace kuldar {

namespace {

QIcon bundledIcon(const QString& name) { return QIcon(ImageColor::bundledImageNamed(name).pixmap(Qt::white)); }

const QString maximizeImage = QStringLiteral("maximize");
const QString minimizeImage = QStringLiteral("minimize");

}  // namespace

YouTubeVideoPlayerViewController::YouTubeVideoPlayerViewController(QWidget* parent)
    : ViewController(parent), playerContainerView_(new QWidget(this)) {
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    // The button's action may outlive this screen; the guarded pointer turns null then and the tap
    // does nothing.
    QPointer<YouTubeVideoPlayerViewController> self(this);
    closeButton_ = BarButtonItem::image(bundledIcon(QStringLiteral("close")), [self] { if (self) self->dismissTapped(); },
                                        BarButtonItem::Style::Done, this);
    setFullscreenImage(maximizeImage);
}

YouTubeVideoPlayerViewController::~YouTubeVideoPlayerViewController() = default;

// The site's own full-screen button is turned off with fs 0; full screen here is the work of the
// bar button, which moves the stack.
QVariantMap YouTubeVideoPlayerViewController::playerVars() {
    return {{QStringLiteral("modestbranding"), 1}, {QStringLiteral("rel"), 0}, {QStringLiteral("playsinline"), 1},
            {QStringLiteral("fs"), 0}};
}

YouTubeVideoPlayerViewController* YouTubeVideoPlayerViewController::showPlayerInlineWithYoutubeContent(
    std::shared_ptr<YoutubePlayable> content, ViewController* presenting, QWidget* presentingView) {
    if (!presenting) return nullptr;
    auto* stack = SceneRegistry::shared().instantiateAs<UINavigationController>(storyboardName, sceneIdentifier);
    auto* player = stack ? qobject_cast<YouTubeVideoPlayerViewController*>(stack->topViewController()) : nullptr;
    if (!player) {
        // Reached when the scene is missing or its top screen is of another class. The stack has
        // no owner yet, so it is deleted here; deleting null does nothing.
        delete stack;
        return nullptr;
    }
    player->setYoutubeContent(std::move(content));
    // Has to be set before showInline, which uses it as the host and does nothing without one.
    player->setPresentingView(presentingView);
    presenting->addChildViewController(stack, presentingView);
    player->showInline();
    return player;
}

void YouTubeVideoPlayerViewController::viewDidLoad() {
    setBackButtonAppearance(*this);
    navigationItem()->setLeftItems({closeButton_});
    navigationItem()->setRightItems({fullscreenButton_});
    playerView_ = YouTubePlayerView::make(playerContainerView_->rect(), playerContainerView_);
    // Set before loading, because the player asks its delegate for a background colour during the
    // load and reports to it when ready.
    playerView_->setDelegate(this);
    ViewQuadrilateral::makeFullSizeInView(playerView_, playerContainerView_);
    playerView_->show();
    // Picks up content that was set before the view existed, when the call from setYoutubeContent
    // had no player to load into.
    loadVideo();
}

void YouTubeVideoPlayerViewController::setYoutubeContent(std::shared_ptr<YoutubePlayable> content) {
    youtubeContent_ = std::move(content);
    loadVideo();
}

void YouTubeVideoPlayerViewController::loadVideo() {
    if (!playerView_ || !youtubeContent_) return;
    // Content without an id loads nothing.
    if (const std::optional<QString> id = youtubeContent_->youtubeId()) playerView_->loadWithVideoId(*id, playerVars());
}

UINavigationController* YouTubeVideoPlayerViewController::stack() const { return navigationController(); }

// With a host of 800 by 600 and a top of 20 the stack gets the rectangle 0, 20, 800, 580. Nothing
// happens when the screen has no stack or the host is gone.
void YouTubeVideoPlayerViewController::moveStack(QWidget* host, int top) {
    UINavigationController* navigation = stack();
    if (!navigation || !host) return;
    if (navigation->parentWidget() != host) navigation->setParent(host);
    navigation->setGeometry(QRect(0, top, host->width(), host->height() - top));
    EdgeInsets insets;
    insets.top = top;
    ViewQuadrilateral::makeFullSizeInView(navigation, host, insets);
    // Changing a widget's parent hides it, so it has to be shown again; raising puts it above the
    // host's other children.
    navigation->show();
    navigation->raise();
    // The stack may be deleted before the queued block runs, hence the guarded pointer.
    QPointer<UINavigationController> moved(navigation);
    MainQueue::shared().post([moved] {
        if (moved) moved->updateGeometry();
    });
}

void YouTubeVideoPlayerViewController::showInline() { moveStack(presentingView_, 0); }

// Over the window the bar sits a little above the window's margin, as the video's own bar does
// inline; never above the window's edge.
void YouTubeVideoPlayerViewController::showFullscreen() {
    const QList<Window*> windows = Window::allWindows();
    if (windows.isEmpty()) return;
    Window* window = windows.last();
    // With an offset of -10 a top margin of 24 puts the stack at 14, and one of 4 would give -6
    // and is held at 0.
    moveStack(window, std::max(0, window->contentsMargins().top() + fullscreenTopOffset));
}

void YouTubeVideoPlayerViewController::pressedFullscreen() {
    if (isFullscreen_) {
        setFullscreenImage(maximizeImage);
        showInline();
    } else {
        setFullscreenImage(minimizeImage);
        showFullscreen();
    }
    // Changed only by this press: calling showInline or showFullscreen directly moves the stack
    // but leaves the flag and the button's image alone.
    isFullscreen_ = !isFullscreen_;
}

// A bar item keeps its image, so the button is made anew with the other one.
void YouTubeVideoPlayerViewController::setFullscreenImage(const QString& name) {
    fullscreenImageName_ = name;
    QPointer<YouTubeVideoPlayerViewController> self(this);
    BarButtonItem* previous = fullscreenButton_;
    fullscreenButton_ = BarButtonItem::image(bundledIcon(name), [self] { if (self) self->pressedFullscreen(); },
                                             BarButtonItem::Style::Plain, this);
    fullscreenButton_->setAccessibilityLabel(name);
    if (isViewLoaded()) navigationItem()->setRightItems({fullscreenButton_});
    // Deleted later because this usually runs inside the old button's own action, which must
    // finish first; by then a loaded bar already holds the new one.
    if (previous) previous->deleteLater();
}

void YouTubeVideoPlayerViewController::dismiss() {
    if (dismissed_) return;
    // Set before anything is taken down, since viewDidDisappear calls this method too and a
    // disappearance caused by the removal must not start it again.
    dismissed_ = true;
    if (playerView_) playerView_->stopVideo();
    UINavigationController* navigation = stack();
    if (!navigation) return;
    navigation->hide();
    navigation->removeFromParentViewController();
    // Detached from the host, so that the host's own end no longer reaches the stack. The deletion
    // waits for the event loop because the call can come from the close button or the player, both
    // of which live in the stack.
    navigation->setParent(nullptr);
    navigation->deleteLater();
}

void YouTubeVideoPlayerViewController::pause() {
    if (playerView_) playerView_->pauseVideo();
}

void YouTubeVideoPlayerViewController::viewDidDisappear(bool) { dismiss(); }

// Loading alone does not start the video; this does.
void YouTubeVideoPlayerViewController::playerViewDidBecomeReady(YouTubePlayerView& playerView) { playerView.playVideo(); }

void YouTubeVideoPlayerViewController::playerViewDidChangeToState(YouTubePlayerView&, PlayerState state) {
    if (state == PlayerState::Ended) dismiss();
}

QColor YouTubeVideoPlayerViewController::playerViewPreferredWebViewBackgroundColor(YouTubePlayerView&) { return Qt::transparent; }

void YouTubeVideoPlayerViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    playerContainerView_->setGeometry(rect());
}

}  // namespace kuldar
