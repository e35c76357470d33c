#pragma once

#include "app/platform/MediaEngine.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <memory>

class QToolButton;

namespace kuldar {

// The system's video player view: plays one address with the media player and its frames fitted
// into the view on black, with a play and pause button, and says so when the video cannot be
// played (and why, when the media module is missing). Sound goes to the default output (nowhere
// when there is none).
//
// Main thread only.
class VideoPlayerView : public QWidget {
    Q_OBJECT
public:
    // Unknown until the media has loaded or failed.
    enum class Status { Unknown, ReadyToPlay, Failed };

    explicit VideoPlayerView(QWidget* parent = nullptr);
    ~VideoPlayerView() override;

    // A new address stops what played and starts from Unknown.
    void setSource(const QUrl& source);
    QUrl source() const { return source_; }
    void play();
    void pause();
    bool isPlaying() const;
    Status status() const { return status_; }
    // The last frame shown, upright (null before the first).
    QImage currentFrame() const { return frame_; }

signals:
    void statusChanged(kuldar::VideoPlayerView::Status status);
    void playingChanged(bool playing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(Status status);
    void mediaStatusChanged(MediaPlayback::Status media);
    void frameArrived(const MediaFrame& frame);
    void updateButton();

    // Null without the media module; missing_ says why.
    std::unique_ptr<MediaPlayback> player_;
    QString missing_;
    QUrl source_;
    QToolButton* playButton_;
    QImage frame_;
    Status status_ = Status::Unknown;
};

}  // namespace kuldar
