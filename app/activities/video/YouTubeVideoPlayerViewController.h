#pragma once

#include "app/activities/video/YouTubePlayerViewDelegate.h"
#include "app/platform/ViewController.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace kuldar {

class BarButtonItem;
class UINavigationController;
class YouTubePlayerView;
class YoutubePlayable;

// Plays a video of the public video site inside a view of the screen that asked for it, with a
// close button on the left of its bar and, on the right, a button that lays it over the whole
// window and back. It is the only screen of a stack made from the scene "SharedContent" /
// "YouTubePlayerNav"; what moves is that stack's view. Closing it, or the video's end, stops the
// video and takes the stack out of the presenting screen (which deletes it later).
//
// Main thread only.
class YouTubeVideoPlayerViewController : public ViewController, public YouTubePlayerViewDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("SharedContent");
    static inline const QString sceneIdentifier = QStringLiteral("YouTubePlayerNav");
    // Below the window's top margin by this much when laid over the whole window.
    static constexpr int fullscreenTopOffset = -10;

    explicit YouTubeVideoPlayerViewController(QWidget* parent = nullptr);
    ~YouTubeVideoPlayerViewController() override;

    // The player of the content in `presentingView`, its stack a child of `presenting`; none when
    // the scene is not there.
    static YouTubeVideoPlayerViewController* showPlayerInlineWithYoutubeContent(std::shared_ptr<YoutubePlayable> content,
                                                                              ViewController* presenting, QWidget* presentingView);
    // The player variables every video is loaded with.
    static QVariantMap playerVars();

    std::shared_ptr<YoutubePlayable> youtubeContent() const { return youtubeContent_; }
    // Loaded into the player as soon as both are there.
    void setYoutubeContent(std::shared_ptr<YoutubePlayable> content);
    QWidget* presentingView() const { return presentingView_; }
    void setPresentingView(QWidget* view) { presentingView_ = view; }
    QWidget* playerContainerView() const { return playerContainerView_; }
    BarButtonItem* fullscreenButton() const { return fullscreenButton_; }
    BarButtonItem* closeButton() const { return closeButton_; }
    YouTubePlayerView* playerView() const { return playerView_; }
    bool isFullscreen() const { return isFullscreen_; }
    // The name of the image the full-screen button shows.
    QString fullscreenImageName() const { return fullscreenImageName_; }

    void showInline();
    void showFullscreen();
    void pressedFullscreen();
    // Stops the video and takes the stack out of wherever it is.
    void dismiss();
    void dismissTapped() { dismiss(); }
    void pause();

    void playerViewDidBecomeReady(YouTubePlayerView& playerView) override;
    void playerViewDidChangeToState(YouTubePlayerView& playerView, PlayerState state) override;
    QColor playerViewPreferredWebViewBackgroundColor(YouTubePlayerView& playerView) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    UINavigationController* stack() const;
    void loadVideo();
    void setFullscreenImage(const QString& name);
    // Puts the stack's view in `host`, filling it below `top`, and lays it out again on the next
    // turn of the main queue.
    void moveStack(QWidget* host, int top);

    std::shared_ptr<YoutubePlayable> youtubeContent_;
    QPointer<QWidget> presentingView_;
    QWidget* playerContainerView_;
    BarButtonItem* fullscreenButton_ = nullptr;
    BarButtonItem* closeButton_ = nullptr;
    YouTubePlayerView* playerView_ = nullptr;
    QString fullscreenImageName_;
    bool isFullscreen_ = false;
    bool dismissed_ = false;
};

}  // namespace kuldar
