#include "app/ui/kit/views/VideoFirstFrame.h"

#include <QMediaPlayer>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoSink>

namespace kuldar {

void VideoFirstFrame::start(const QUrl& source, Completion completion) {
    new VideoFirstFrame(source, std::move(completion));
}

VideoFirstFrame::VideoFirstFrame(const QUrl& source, Completion completion)
    : completion_(std::move(completion)), player_(new QMediaPlayer(this)), sink_(new QVideoSink(this)) {
    if (source.isEmpty() || !source.isValid()) {
        finish({});
        return;
    }
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoFirstFrame::frameArrived);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { finish({}); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia) finish({});
    });
    limit_.start(timeLimit, [this] { finish({}); });
    player_->setSource(source);
    player_->play();
}

// The frame is turned the way the video's track says, so a video recorded upright shows upright.
void VideoFirstFrame::frameArrived(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    QImage picture = frame.toImage();
    if (picture.isNull()) return;
    if (frame.mirrored()) picture = picture.mirrored(true, false);
    if (const int angle = static_cast<int>(frame.rotationAngle()); angle != 0) picture = picture.transformed(QTransform().rotate(angle));
    finish(Image(std::move(picture)));
}

void VideoFirstFrame::finish(const Image& image) {
    if (finished_) return;
    finished_ = true;
    limit_.stop();
    MainQueue::shared().post([completion = std::move(completion_), image] { completion(image); });
    player_->stop();
    deleteLater();
}

}  // namespace kuldar
