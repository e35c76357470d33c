/*
 * Plays a video just until a usable picture arrives, then stops. Frames, end of media, errors and
 * the time limit all lead to finish(), where the first caller decides the result.
 */
#include "app/ui/kit/views/VideoFirstFrame.h"

#include "app/platform/MediaModule.h"

#include <QTransform>

namespace kuldar {

void VideoFirstFrame::start(const QUrl& source, Completion completion) {
    // Nobody holds the object: finish() schedules its deletion.
    new VideoFirstFrame(source, std::move(completion));
}

VideoFirstFrame::VideoFirstFrame(const QUrl& source, Completion completion) : completion_(std::move(completion)) {
    MediaEngine* media = MediaModule::engine();
    if (source.isEmpty() || !source.isValid() || !media) {
        finish({});
        return;
    }
    player_ = media->createPlayback(false, true);
    // The listener and the limit are set before the source, so an early report is not missed.
    player_->setListener({[this](const MediaFrame& frame) { frameArrived(frame); },
                          [this](MediaPlayback::Status status) {
                              if (status == MediaPlayback::Status::Invalid || status == MediaPlayback::Status::EndOfMedia) finish({});
                          },
                          {}, {}, [this] { finish({}); }});
    limit_.start(timeLimit, [this] { finish({}); });
    player_->setSource(source);
    player_->play();
}

// The frame is turned the way the video's track says, so a video recorded upright shows upright.
void VideoFirstFrame::frameArrived(const MediaFrame& frame) {
    QImage picture = frame.image;
    // An empty frame does not end the wait; a later one may carry the picture.
    if (picture.isNull()) return;
    // Mirroring comes before turning, as swapping the two gives another picture for a quarter
    // turn.
    if (frame.mirrored) picture = picture.mirrored(true, false);
    if (const int angle = frame.rotationAngle; angle != 0) picture = picture.transformed(QTransform().rotate(angle));
    finish(Image(std::move(picture)));
}

void VideoFirstFrame::finish(const Image& image) {
    if (finished_) return;
    finished_ = true;
    limit_.stop();
    MainQueue::shared().post([completion = std::move(completion_), image] { completion(image); });
    if (player_) player_->stop();
    // Deletion is deferred because finish() can run inside the constructor or a callback of the
    // player.
    deleteLater();
}

}  // namespace kuldar
