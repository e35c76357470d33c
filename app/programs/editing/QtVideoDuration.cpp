#include "app/programs/editing/QtVideoDuration.h"

#include "link/platform/MainQueue.h"

#include <QMediaPlayer>

namespace kuldar {

void QtVideoDuration::start(const QUrl& file, VideoDurationReading::Completion completion) { new QtVideoDuration(file, std::move(completion)); }

QtVideoDuration::QtVideoDuration(const QUrl& file, VideoDurationReading::Completion completion)
    : completion_(std::move(completion)), player_(new QMediaPlayer(this)) {
    if (file.isEmpty() || !file.isValid()) {
        finish(std::nullopt);
        return;
    }
    connect(player_, &QMediaPlayer::durationChanged, this, &QtVideoDuration::durationKnown);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { finish(std::nullopt); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) finish(std::nullopt);
        // Some backends know the duration only once the media has loaded.
        else if (status == QMediaPlayer::LoadedMedia) durationKnown(player_->duration());
    });
    limit_.start(timeLimit, [this] { finish(std::nullopt); });
    player_->setSource(file);
}

void QtVideoDuration::durationKnown(qint64 milliseconds) {
    if (milliseconds > 0) finish(double(milliseconds) / 1000.0);
}

void QtVideoDuration::finish(std::optional<double> seconds) {
    if (finished_) return;
    finished_ = true;
    limit_.stop();
    MainQueue::shared().post([completion = std::move(completion_), seconds] { completion(seconds); });
    player_->stop();
    deleteLater();
}

}  // namespace kuldar
