#pragma once

#include "app/ui/popups/video/VideoPlayerScreen.h"

#include <QPointer>

namespace kuldar {

class Button;
class VideoPlayerView;

// The player of a video file or web address: the system's player view filling the screen, playing
// from the moment the view loads. Inside another screen it is a child view; presented in the
// window it lies over the whole window, above every screen, with a Done button that takes it
// away again (paused, back where it was). Whoever made it owns it.
//
// Main thread only.
class VideoPlayerViewController : public VideoPlayerScreen {
    Q_OBJECT
public:
    explicit VideoPlayerViewController(QWidget* parent = nullptr);

    void initWithContentURL(const QUrl& url) override;
    QUrl url() const { return url_; }
    void presentInWindow() override;
    void pause() override;
    // Takes the player out of the window it was presented in (the Done button).
    void dismissInWindow();
    bool isPresentedInWindow() const { return presentingWindow_ != nullptr; }

    VideoPlayerView* playerView() const { return playerView_; }
    Button* doneButton() const { return doneButton_; }

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void leaveWindow();

    QUrl url_;
    VideoPlayerView* playerView_;
    Button* doneButton_;
    QPointer<QWidget> presentingWindow_;
    QPointer<QWidget> restingParent_;
};

}  // namespace kuldar
