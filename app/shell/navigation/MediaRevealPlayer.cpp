#include "app/shell/navigation/MediaRevealPlayer.h"

#include "app/platform/MediaModule.h"

#include <QPainter>
#include <QPointer>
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

MediaRevealPlayer::MediaRevealPlayer(QObject* parent) : RevealPlayer(parent) {
    MediaEngine* media = MediaModule::engine();
    if (!media) return;
    player_ = media->createPlayback(false, true);
    player_->setListener({[this](const MediaFrame& frame) {
                              frame_ = frame.image;
                              if (view_) view_->update();
                          },
                          [this](MediaPlayback::Status media) { mediaStatusChanged(media); }, {}, {},
                          [this] { setStatus(Status::Failed); }});
}

// The player stops before the view it draws to goes, telling no one any more.
MediaRevealPlayer::~MediaRevealPlayer() {
    player_.reset();
    delete view_;
}

void MediaRevealPlayer::mediaStatusChanged(MediaPlayback::Status media) {
    if (media == MediaPlayback::Status::Invalid) setStatus(Status::Failed);
    else if (media == MediaPlayback::Status::Loaded || media == MediaPlayback::Status::Buffered) setStatus(Status::ReadyToPlay);
    // At the end the player stays paused on the last frame.
    else if (media == MediaPlayback::Status::EndOfMedia) player_->pause();
}

void MediaRevealPlayer::replaceCurrentItem(const QUrl& url) {
    frame_ = QImage();
    hasItem_ = !url.isEmpty();
    setStatus(Status::Unknown);
    if (!player_) {
        if (hasItem_) setStatus(Status::Failed);
        return;
    }
    player_->setSource(url);
    if (url.isEmpty()) return;
    // Paused at the start, so the first frame shows and seeks show theirs.
    player_->pause();
}

double MediaRevealPlayer::durationSeconds() const { return player_ && hasItem_ ? player_->durationMilliseconds() / 1000.0 : 0; }

void MediaRevealPlayer::setRate(double rate) {
    if (!player_) return;
    if (rate == 0) player_->pause();
    else player_->setRate(rate);
}

// The media module seeks to the millisecond: within any tolerance of a tenth of a millisecond or more.
void MediaRevealPlayer::seek(double seconds, double) {
    if (player_) player_->setPositionMilliseconds(std::llround(seconds * 1000));
}

QWidget* MediaRevealPlayer::view() {
    if (!view_) view_ = new FrameView(*this);
    return view_;
}

void MediaRevealPlayer::setStatus(Status status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged();
}

}  // namespace kuldar
