#include "app/activities/video/VideoPlayerViewController.h"

#include "app/activities/video/CameraVideoPlayerViewController.h"
#include "app/platform/StringTable.h"
#include "app/platform/VideoPlayerView.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>
#include <QLayout>

namespace kuldar {

namespace {

constexpr int doneMargin = 16;
constexpr int spinnerSize = 37;

}  // namespace

VideoPlayerViewController::VideoPlayerViewController(QWidget* parent)
    : VideoPlayerScreen(parent),
      playerView_(new VideoPlayerView(this)),
      doneButton_(new Button(this)),
      spinner_(new ActivityIndicatorView(this)) {
    doneButton_->setTitle(localized(QStringLiteral("Done")));
    doneButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(17));
    doneButton_->setTitleColor(QColor(Qt::white));
    doneButton_->setContentEdgeInsets({8, 14, 8, 14});
    // Dark under the white title, so it shows on light videos too.
    ViewQuadrilateral::setBackgroundColor(doneButton_, QColor(0, 0, 0, 110));
    // Only the corners: rounding a button through the view helpers also insets its title, which
    // its measured size leaves out, so the title would be cut.
    ViewLayer::of(doneButton_).setCornerRadius(8);
    doneButton_->hide();
    spinner_->setColor(Qt::white);
    spinner_->setHidesWhenStopped(true);
    spinner_->stopAnimating();
    connect(doneButton_, &Button::clicked, this, &VideoPlayerViewController::dismissInWindow);
    connect(playerView_, &VideoPlayerView::statusChanged, this, &VideoPlayerViewController::statusChanged);
}

// Deleted while presented by its own hand (not with the window), the window goes too.
VideoPlayerViewController::~VideoPlayerViewController() {
    if (presentingWindow_ && !presentingWindow_->isAncestorOf(this)) presentingWindow_->deleteLater();
}

bool VideoPlayerViewController::isPresentedInWindow() const { return presentingWindow_ != nullptr; }

Window* VideoPlayerViewController::presentingWindow() const { return presentingWindow_; }

void VideoPlayerViewController::initWithContentURL(const QUrl& url) { url_ = url; }

void VideoPlayerViewController::viewDidLoad() {
    playerView_->setSource(url_);
    playerView_->play();
}

void VideoPlayerViewController::viewDidAppear(bool) {
    if (playerView_->status() != VideoPlayerView::Status::Unknown) return;
    spinner_->startAnimating();
    spinner_->raise();
}

// Ready or failed, it is known: the player shows the video or its own failure.
void VideoPlayerViewController::statusChanged() {
    if (playerView_->status() != VideoPlayerView::Status::Unknown) spinner_->stopAnimating();
}

void VideoPlayerViewController::viewWillDisappear(bool) { spinner_->stopAnimating(); }

void VideoPlayerViewController::pause() { playerView_->pause(); }

void VideoPlayerViewController::presentInWindow() { presentInWindowInternal(new PresentVideoPlayerViewController); }

void VideoPlayerViewController::presentInCameraWindow() { presentInWindowInternal(new CameraVideoPlayerViewController); }

void VideoPlayerViewController::presentInWindowInternal(PresentVideoPlayerViewController* root) {
    Window* key = Window::keyWindow();
    if (!key || presentingWindow_) {
        delete root;
        return;
    }
    loadViewIfNeeded();
    restingParent_ = parentWidget();
    auto* window = new Window(key);
    presentingWindow_ = window;
    window->setGeometry(key->rect());
    ViewQuadrilateral::makeFullSizeInView(window, key);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->raise();
    root->addChildViewController(this, root);
    ViewQuadrilateral::makeFullSizeInView(this, root);
    if (QLayout* pins = root->layout()) pins->activate();
    doneButton_->show();
    // Measured once shown, so that the whole title fits.
    doneButton_->adjustSize();
}

// The Done button and the root's dismissal: out of the root, back where it was, and the window
// goes at once.
void VideoPlayerViewController::dismissInWindow() {
    const QPointer<Window> window = presentingWindow_;
    if (!window) return;
    removeFromParentViewController();
    if (parentWidget() != restingParent_) setParent(restingParent_);
    dismissInWindowInternal(window);
    if (deletesWhenDismissed_) deleteLater();
}

// However it went (the Done button, the presenter's close, taken out by hand), the player stops;
// the window goes once whoever took it out has finished.
void VideoPlayerViewController::viewDidDisappear(bool) {
    if (!presentingWindow_) return;
    const QPointer<Window> window = presentingWindow_;
    presentingWindow_ = nullptr;
    doneButton_->hide();
    pause();
    QPointer<VideoPlayerViewController> self(this);
    QMetaObject::invokeMethod(window, [window, self] {
        dismissInWindowInternal(window);
        if (self && self->deletesWhenDismissed_ && !self->presentingWindow_) self->deleteLater();
    }, Qt::QueuedConnection);
}

void VideoPlayerViewController::dismissInWindowInternal(Window* window) {
    if (!window || window->isHidden()) return;
    window->setRootViewController(nullptr);
    window->hide();
    window->deleteLater();
}

// Taken out of the window by others without its appearance calls: it has disappeared all the same.
bool VideoPlayerViewController::event(QEvent* event) {
    const bool handled = VideoPlayerScreen::event(event);
    if (event->type() == QEvent::ParentChange && presentingWindow_ && !presentingWindow_->isAncestorOf(this)) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    return handled;
}

void VideoPlayerViewController::resizeEvent(QResizeEvent* event) {
    VideoPlayerScreen::resizeEvent(event);
    playerView_->setGeometry(rect());
    doneButton_->adjustSize();
    doneButton_->move(doneMargin, doneMargin);
    doneButton_->raise();
    spinner_->setGeometry(QRect(0, 0, spinnerSize, spinnerSize).translated(rect().center() - QPoint(spinnerSize / 2, spinnerSize / 2)));
}

}  // namespace kuldar
