#include "app/shell/navigation/MediaRevealPlayer.h"

#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include <cmath>

namespace kuldar {

namespace {
// Draws the player's latest frame fitted inside itself.
class FrameView : public QWidget {
public:
    FrameView(const MediaRevealPlayer& player, QWidget* parent = nullptr) : QWidget(parent), player_(player) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage& frame = player_.currentFrame();
        if (frame.isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), frame);
    }

private:
    const MediaRevealPlayer& player_;
};
}  // namespace

MediaRevealPlayer::MediaRevealPlayer(QObject* parent)
    : RevealPlayer(parent), player_(new QMediaPlayer(this)), sink_(new QVideoSink(this)) {
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &MediaRevealPlayer::frameArrived);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus media) {
        if (media == QMediaPlayer::InvalidMedia) setStatus(Status::Failed);
        else if (media == QMediaPlayer::LoadedMedia || media == QMediaPlayer::BufferedMedia) setStatus(Status::ReadyToPlay);
        // At the end the player stays paused on the last frame.
        else if (media == QMediaPlayer::EndOfMedia) player_->pause();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { setStatus(Status::Failed); });
}

// The player stops before the sink it draws to goes, telling no one any more.
MediaRevealPlayer::~MediaRevealPlayer() {
    sink_->disconnect(this);
    player_->disconnect(this);
    player_->stop();
    delete view_;
}

void MediaRevealPlayer::replaceCurrentItem(const QUrl& url) {
    frame_ = QImage();
    setStatus(Status::Unknown);
    player_->setSource(url);
    if (url.isEmpty()) return;
    // Paused at the start, so the first frame shows and seeks show theirs.
    player_->pause();
}

double MediaRevealPlayer::durationSeconds() const { return player_->source().isEmpty() ? 0 : player_->duration() / 1000.0; }

void MediaRevealPlayer::setRate(double rate) {
    if (rate == 0) player_->pause();
    else player_->setPlaybackRate(rate);
}

// QtMultimedia seeks to the millisecond: within any tolerance of a tenth of a millisecond or more.
void MediaRevealPlayer::seek(double seconds, double) { player_->setPosition(std::llround(seconds * 1000)); }

QWidget* MediaRevealPlayer::view() {
    if (!view_) view_ = new FrameView(*this);
    return view_;
}

void MediaRevealPlayer::setStatus(Status status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged();
}

void MediaRevealPlayer::frameArrived(const QVideoFrame& frame) {
    frame_ = frame.toImage();
    if (view_) view_->update();
}

}  // namespace kuldar
