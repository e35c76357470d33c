#include "app/platform/VideoPlayerView.h"

#include "app/platform/StringTable.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QIcon>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoSink>

namespace kuldar {

namespace {

constexpr int buttonSize = 44;
constexpr int buttonMargin = 16;
constexpr int iconSize = 24;

// White, so the button shows on any video; the style's own media icons are drawn for light
// backgrounds.
QIcon mediaIcon(bool playing) {
    QPixmap picture(iconSize * 2, iconSize * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (playing) {
        painter.drawRect(QRectF(5, 4, 5, 16));
        painter.drawRect(QRectF(14, 4, 5, 16));
    } else {
        painter.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(21, 12), QPointF(6, 21)}));
    }
    return QIcon(picture);
}

}  // namespace

VideoPlayerView::VideoPlayerView(QWidget* parent)
    : QWidget(parent), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)), sink_(new QVideoSink(this)),
      playButton_(new QToolButton(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    player_->setAudioOutput(output_);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoPlayerView::frameArrived);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { setStatus(Status::Failed); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus media) {
        if (media == QMediaPlayer::InvalidMedia) setStatus(Status::Failed);
        else if ((media == QMediaPlayer::LoadedMedia || media == QMediaPlayer::BufferedMedia) && status_ == Status::Unknown)
            setStatus(Status::ReadyToPlay);
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] {
        updateButton();
        emit playingChanged(isPlaying());
    });
    playButton_->setAutoRaise(true);
    // A dark disc under the white icon, so the button shows on light videos too.
    playButton_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0, 0, 0, 110); border: none; border-radius: %1px; }")
                                   .arg(buttonSize / 2));
    playButton_->setIconSize(QSize(iconSize, iconSize));
    connect(playButton_, &QToolButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    updateButton();
}

// The player stops before the sink and the output it plays to go, telling no one any more.
VideoPlayerView::~VideoPlayerView() {
    player_->disconnect(this);
    sink_->disconnect(this);
    player_->stop();
}

void VideoPlayerView::setSource(const QUrl& source) {
    frame_ = QImage();
    setStatus(Status::Unknown);
    player_->setSource(source);
    update();
}

QUrl VideoPlayerView::source() const { return player_->source(); }

void VideoPlayerView::play() { player_->play(); }

void VideoPlayerView::pause() { player_->pause(); }

bool VideoPlayerView::isPlaying() const { return player_->playbackState() == QMediaPlayer::PlayingState; }

void VideoPlayerView::setStatus(Status status) {
    if (status == status_) return;
    status_ = status;
    playButton_->setHidden(status == Status::Failed);
    update();
    emit statusChanged(status);
}

// A frame arriving also tells that the media plays, whatever the media status says.
void VideoPlayerView::frameArrived(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    QImage picture = frame.toImage();
    if (picture.isNull()) return;
    if (frame.mirrored()) picture = picture.mirrored(true, false);
    if (const int angle = static_cast<int>(frame.rotationAngle()); angle != 0)
        picture = picture.transformed(QTransform().rotate(angle));
    frame_ = std::move(picture);
    if (status_ == Status::Unknown) setStatus(Status::ReadyToPlay);
    update();
}

void VideoPlayerView::updateButton() {
    const bool playing = isPlaying();
    playButton_->setIcon(mediaIcon(playing));
    playButton_->setToolTip(localized(playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    playButton_->setAccessibleName(playButton_->toolTip());
}

void VideoPlayerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (status_ == Status::Failed) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(buttonMargin, buttonMargin, -buttonMargin, -buttonMargin),
                         Qt::AlignCenter | Qt::TextWordWrap, localized(QStringLiteral("This video cannot be played.")));
        return;
    }
    if (frame_.isNull()) return;
    const QSizeF fitted = QSizeF(frame_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

void VideoPlayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    playButton_->setGeometry((width() - buttonSize) / 2, height() - buttonMargin - buttonSize, buttonSize, buttonSize);
}

}  // namespace kuldar
