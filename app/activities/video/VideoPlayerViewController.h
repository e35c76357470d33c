#pragma once

#include "app/ui/popups/video/VideoPlayerScreen.h"

#include <QPointer>

namespace kuldar {

class ActivityIndicatorView;
class Button;
class PresentVideoPlayerViewController;
class VideoPlayerView;
class Window;

// The player of a video file or web address: the system's player view filling the screen, playing
// from the moment the view loads, with a bare spinner while it is not known whether the video
// plays. Inside another screen it is a child view; presented in the window it gets a window of
// its own laid over the application's, whose root holds it, with a Done button that takes it
// away again (paused, back where it was) and the window with it. Whoever made it owns it.
//
// Main thread only.
class VideoPlayerViewController : public VideoPlayerScreen {
    Q_OBJECT
public:
    explicit VideoPlayerViewController(QWidget* parent = nullptr);
    ~VideoPlayerViewController() override;

    void initWithContentURL(const QUrl& url) override;
    QUrl url() const { return url_; }
    // In a window over the application, on a root that allows portrait and landscape.
    void presentInWindow() override;
    // The same on a landscape-only root, for recorded media.
    void presentInCameraWindow();
    void pause() override;
    // Takes the player out of the window it was presented in (the Done button).
    void dismissInWindow();
    bool isPresentedInWindow() const;
    // A player nobody keeps deletes itself once out of its window.
    void setDeletesWhenDismissed(bool deletes) { deletesWhenDismissed_ = deletes; }
    Window* presentingWindow() const;

    VideoPlayerView* playerView() const { return playerView_; }
    Button* doneButton() const { return doneButton_; }
    ActivityIndicatorView* spinner() const { return spinner_; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A window over the key window's whole area, the root holding this player.
    void presentInWindowInternal(PresentVideoPlayerViewController* root);
    // The window goes: no root, hidden, deleted.
    static void dismissInWindowInternal(Window* window);
    void statusChanged();

    QUrl url_;
    VideoPlayerView* playerView_;
    Button* doneButton_;
    ActivityIndicatorView* spinner_;
    QPointer<Window> presentingWindow_;
    QPointer<QWidget> restingParent_;
    bool deletesWhenDismissed_ = false;
};

}  // namespace kuldar
