#include "app/activities/video/VideoPlayerViewController.h"

#include "app/platform/StringTable.h"
#include "app/platform/VideoPlayerView.h"
#include "app/platform/Window.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>

namespace kuldar {

namespace {

constexpr int doneMargin = 16;

}  // namespace

VideoPlayerViewController::VideoPlayerViewController(QWidget* parent)
    : VideoPlayerScreen(parent), playerView_(new VideoPlayerView(this)), doneButton_(new Button(this)) {
    doneButton_->setTitle(localized(QStringLiteral("Done")));
    doneButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(17));
    doneButton_->setTitleColor(QColor(Qt::white));
    doneButton_->setContentEdgeInsets({8, 14, 8, 14});
    // Dark under the white title, so it shows on light videos too.
    ViewQuadrilateral::setBackgroundColor(doneButton_, QColor(0, 0, 0, 110));
    ViewQuadrilateral::makeRounded(doneButton_, 8);
    doneButton_->hide();
    connect(doneButton_, &Button::clicked, this, &VideoPlayerViewController::dismissInWindow);
}

void VideoPlayerViewController::initWithContentURL(const QUrl& url) { url_ = url; }

void VideoPlayerViewController::viewDidLoad() {
    playerView_->setSource(url_);
    playerView_->play();
}

void VideoPlayerViewController::pause() { playerView_->pause(); }

void VideoPlayerViewController::presentInWindow() {
    Window* window = Window::keyWindow();
    if (!window || presentingWindow_) return;
    loadViewIfNeeded();
    restingParent_ = parentWidget();
    presentingWindow_ = window;
    setParent(window);
    setGeometry(window->rect());
    ViewQuadrilateral::makeFullSizeInView(this, window);
    doneButton_->show();
    beginAppearanceTransition(true, false);
    show();
    raise();
    endAppearanceTransition();
}

void VideoPlayerViewController::dismissInWindow() {
    if (!presentingWindow_) return;
    beginAppearanceTransition(false, false);
    hide();
    endAppearanceTransition();
}

void VideoPlayerViewController::viewDidDisappear(bool) {
    if (presentingWindow_) leaveWindow();
}

// Out of the window the player stops and goes back to where it was before.
void VideoPlayerViewController::leaveWindow() {
    presentingWindow_ = nullptr;
    doneButton_->hide();
    pause();
    if (parentWidget() != restingParent_) setParent(restingParent_);
}

// Taken out of the window by others (the presenter's close): it has disappeared all the same.
bool VideoPlayerViewController::event(QEvent* event) {
    const bool handled = VideoPlayerScreen::event(event);
    if (event->type() == QEvent::ParentChange && presentingWindow_ && parentWidget() != presentingWindow_) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
        if (presentingWindow_) leaveWindow();
    }
    return handled;
}

void VideoPlayerViewController::resizeEvent(QResizeEvent* event) {
    VideoPlayerScreen::resizeEvent(event);
    playerView_->setGeometry(rect());
    doneButton_->adjustSize();
    doneButton_->move(doneMargin, doneMargin);
    doneButton_->raise();
}

}  // namespace kuldar
