/*
 * Paints a track and a thumb and turns left-button gestures into values between the limits. A
 * press starts the gesture, a move drags the thumb along, and the release emits one signal, chosen
 * by whether the mouse moved in between. The slider never snaps to a mode itself, and a tap leaves
 * the thumb where it was, so the listener has to set the settled value.
 */
#include "app/program/canvas/ActivityDisplayModeSlider.h"

#include "app/ui/kit/views/ImageColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace kuldar {

ActivityDisplayModeSlider::ActivityDisplayModeSlider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("activityDisplayModeSlider"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void ActivityDisplayModeSlider::setValue(double value) {
    value_ = std::clamp(value, double(lowerLimit()), double(upperLimit()));
    update();
}

void ActivityDisplayModeSlider::setThumbImageName(const QString& name) {
    thumbImageName_ = name;
    update();
}

void ActivityDisplayModeSlider::setTrackImageName(const QString& name) {
    trackImageName_ = name;
    update();
}

void ActivityDisplayModeSlider::setTakesInput(bool takes) {
    // Only the press checks this flag, so a drag already under way still runs to its release.
    takesInput_ = takes;
    setCursor(takes ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The thumb's centre runs from half a thumb in from the left edge to half a thumb in from the
// right, so that its picture stays on the track.
double ActivityDisplayModeSlider::valueAt(double x) const {
    // At the fixed width of 150 the run is 114, so x = 75 gives (75 - 18) / 114 = 0.5 and the
    // value 1. The floor of 1 prevents a division by zero.
    const double run = std::max(1, width() - thumbSize);
    const double fraction = std::clamp((x - thumbSize / 2.0) / run, 0.0, 1.0);
    return lowerLimit() + fraction * (upperLimit() - lowerLimit());
}

void ActivityDisplayModeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Image track = ImageColor::bundledImageNamed(trackImageName_);
    if (!track.isNull()) painter.drawPixmap(rect(), track.pixmap());
    const Image thumb = ImageColor::bundledImageNamed(thumbImageName_);
    const double fraction = (value_ - lowerLimit()) / double(upperLimit() - lowerLimit());
    // The inverse of valueAt: value 1 puts the thumb's left edge at 57 and its centre at 75.
    const QRect thumbRect(int(fraction * (width() - thumbSize)), (height() - thumbSize) / 2, thumbSize, thumbSize);
    if (!thumb.isNull()) painter.drawPixmap(thumbRect, thumb.pixmap());
}

void ActivityDisplayModeSlider::mousePressEvent(QMouseEvent* event) {
    if (!takesInput_ || event->button() != Qt::LeftButton) return;
    dragging_ = true;
    moved_ = false;
}

void ActivityDisplayModeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    moved_ = true;
    setValue(valueAt(event->position().x()));
}

void ActivityDisplayModeSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return;
    dragging_ = false;
    const double at = valueAt(event->position().x());
    if (moved_)
        emit slid(at);
    else
        emit tapped(at);
}

}  // namespace kuldar
