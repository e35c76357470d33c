#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QToolButton;
class QVideoFrame;
class QVideoSink;

namespace kuldar {

// The system's video player view: plays one address with the media player and its frames fitted
// into the view on black, with a play and pause button, and says so when the video cannot be
// played. Sound goes to the default output (nowhere when there is none).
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
    QUrl source() const;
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
    void frameArrived(const QVideoFrame& frame);
    void updateButton();

    QMediaPlayer* player_;
    QAudioOutput* output_;
    QVideoSink* sink_;
    QToolButton* playButton_;
    QImage frame_;
    Status status_ = Status::Unknown;
};

}  // namespace kuldar
