/*
 * Shows a video by keeping the newest decoded frame as an image and painting it centred on black,
 * with a button that toggles playback. The player reports through callbacks set in the
 * constructor: frames replace the kept image, media statuses move the view's own status, and a
 * playing change redraws the button. A new source clears the frame and status before the player
 * receives it. When there is no media engine the player stays null, play() and pause() do nothing,
 * and the view paints the reason.
 */
#include "app/platform/VideoPlayerView.h"

#include "app/platform/MediaModule.h"
#include "app/platform/StringTable.h"

#include <QPainter>
#include <QIcon>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>
#include <QTransform>

namespace kuldar {

namespace {

// Half of this is the corner radius in the button's style sheet, which makes the background a full
// disc.
constexpr int buttonSize = 44;
constexpr int buttonMargin = 16;
constexpr int iconSize = 24;

// White, so the button shows on any video; the style's own media icons are drawn for light
// backgrounds.
QIcon mediaIcon(bool playing) {
    // At a device pixel ratio of 2 these 48 by 48 pixels are drawn in 24 by 24 coordinates. The
    // ratio has to be set before the painter starts, as the painter takes its scale from it.
    QPixmap picture(iconSize * 2, iconSize * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (playing) {
        // The icon shows what a click will do, so playing draws the pause bars: x 5 to 10 and 14
        // to 19, which leaves 5 on either side of 24.
        painter.drawRect(QRectF(5, 4, 5, 16));
        painter.drawRect(QRectF(14, 4, 5, 16));
    } else {
        painter.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(21, 12), QPointF(6, 21)}));
    }
    return QIcon(picture);
}

}  // namespace

VideoPlayerView::VideoPlayerView(QWidget* parent) : QWidget(parent), playButton_(new QToolButton(this)) {
    // Qt no longer clears the background for this widget, so paintEvent() must cover the whole
    // rectangle itself, which its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (MediaEngine* media = MediaModule::engine()) {
        player_ = media->createPlayback(true, true);
        player_->setListener({[this](const MediaFrame& frame) { frameArrived(frame); },
                              [this](MediaPlayback::Status media) { mediaStatusChanged(media); },
                              [this] {
                                  updateButton();
                                  emit playingChanged(isPlaying());
                              },
                              {}, [this] { setStatus(Status::Failed); }});
    } else {
        missing_ = MediaModule::error();
    }
    playButton_->setAutoRaise(true);
    // A dark disc under the white icon, so the button shows on light videos too.
    playButton_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0, 0, 0, 110); border: none; border-radius: %1px; }")
                                   .arg(buttonSize / 2));
    playButton_->setIconSize(QSize(iconSize, iconSize));
    connect(playButton_, &QToolButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    updateButton();
}

// The player stops, telling no one any more.
VideoPlayerView::~VideoPlayerView() = default;

// Without the media module nothing can play: the source fails at once.
void VideoPlayerView::setSource(const QUrl& source) {
    // Dropped at once so that the old video's last picture is not painted while the new one loads.
    frame_ = QImage();
    source_ = source;
    // Reset before the player gets the address: a failure it reports during the call then stays in
    // force. It also brings back a button hidden by an earlier failure.
    setStatus(Status::Unknown);
    if (player_) player_->setSource(source);
    else setStatus(Status::Failed);
    update();
}

void VideoPlayerView::play() {
    if (player_) player_->play();
}

void VideoPlayerView::pause() {
    if (player_) player_->pause();
}

bool VideoPlayerView::isPlaying() const { return player_ && player_->playing() == MediaPlayback::Playing::Playing; }

void VideoPlayerView::mediaStatusChanged(MediaPlayback::Status media) {
    // Invalid media fails the view from any status, but only Unknown can become ready. A late
    // Loaded or Buffered therefore cannot undo a failure.
    if (media == MediaPlayback::Status::Invalid) setStatus(Status::Failed);
    else if ((media == MediaPlayback::Status::Loaded || media == MediaPlayback::Status::Buffered) && status_ == Status::Unknown)
        setStatus(Status::ReadyToPlay);
}

void VideoPlayerView::setStatus(Status status) {
    // Listeners hear real changes only, and status_ is stored before the signal, so a handler that
    // calls status() reads the new value.
    if (status == status_) return;
    status_ = status;
    playButton_->setHidden(status == Status::Failed);
    update();
    emit statusChanged(status);
}

// A frame arriving also tells that the media plays, whatever the media status says.
void VideoPlayerView::frameArrived(const MediaFrame& frame) {
    QImage picture = frame.image;
    // An empty frame leaves the last picture and the status as they were.
    if (picture.isNull()) return;
    // Mirroring comes before turning, and the order matters: once a picture is turned by 90
    // degrees, the same left-right flip would act on its other axis.
    if (frame.mirrored) picture = picture.mirrored(true, false);
    if (const int angle = frame.rotationAngle; angle != 0)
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
        QString text = localized(QStringLiteral("This video cannot be played."));
        if (!missing_.isEmpty()) text += QStringLiteral("\n\n") + missing_;
        painter.drawText(rect().adjusted(buttonMargin, buttonMargin, -buttonMargin, -buttonMargin),
                         Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    if (frame_.isNull()) return;
    // A 1920 by 1080 frame in an 800 by 600 view scales to 800 by 450, and the offset of 75 leaves
    // equal black bands above and below.
    const QSizeF fitted = QSizeF(frame_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

void VideoPlayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centred along the bottom edge: in a 400 by 300 view the button sits at 178, 240 and ends 16
    // above the edge.
    playButton_->setGeometry((width() - buttonSize) / 2, height() - buttonMargin - buttonSize, buttonSize, buttonSize);
}

}  // namespace kuldar
