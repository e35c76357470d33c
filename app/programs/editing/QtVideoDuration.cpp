/*
 * Loads a video into a media player and waits for whichever comes first: a positive duration, an
 * invalid status, an error or the time limit. Each of them leads to finish(), where the first one
 * wins.
 */
#include "app/programs/editing/QtVideoDuration.h"

#include "app/platform/MediaModule.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

void QtVideoDuration::start(const QUrl& file, VideoDurationReading::Completion completion) { new QtVideoDuration(file, std::move(completion)); }

QtVideoDuration::QtVideoDuration(const QUrl& file, VideoDurationReading::Completion completion) : completion_(std::move(completion)) {
    MediaEngine* media = MediaModule::engine();
    if (file.isEmpty() || !file.isValid() || !media) {
        finish(std::nullopt);
        return;
    }
    player_ = media->createPlayback(false, false);
    player_->setListener({{},
                          [this](MediaPlayback::Status status) {
                              if (status == MediaPlayback::Status::Invalid) finish(std::nullopt);
                              // Some backends know the duration only once the media has loaded.
                              else if (status == MediaPlayback::Status::Loaded) durationKnown(player_->durationMilliseconds());
                          },
                          {}, [this](qint64 milliseconds) { durationKnown(milliseconds); }, [this] { finish(std::nullopt); }});
    // The listener and the limit are in place before the source is set, since the player may
    // report from within setSource() and finish() must then find the timer already running to stop
    // it.
    limit_.start(timeLimit, [this] { finish(std::nullopt); });
    player_->setSource(file);
}

void QtVideoDuration::durationKnown(qint64 milliseconds) {
    // Zero or less means not known yet, so waiting goes on; 2500 gives 2.5 seconds.
    if (milliseconds > 0) finish(double(milliseconds) / 1000.0);
}

void QtVideoDuration::finish(std::optional<double> seconds) {
    if (finished_) return;
    // Set before the player is stopped, as stopping can trigger the listener again.
    finished_ = true;
    limit_.stop();
    MainQueue::shared().post([completion = std::move(completion_), seconds] { completion(seconds); });
    if (player_) player_->stop();
    // Deferred because finish() can be running inside the player's own callback.
    deleteLater();
}

}  // namespace kuldar
