/*
 * Paints a grey face that blue gradually covers, driven by one number, progress_. A looping
 * animation feeds it through setProgress(), which asks for a repaint. paintEvent() then derives
 * the shapes from the widget's current size, and the stroke length, eye fill and opacity from
 * progress_. No shape is kept between paints, so a resize needs no handling of its own.
 */
#include "app/program/canvas/ProgramLoadingView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

constexpr double faceStrokeSeconds = 1.9;
// The same length as roundMilliseconds, in seconds; change both together, or the face stroke is
// timed against the wrong round.
constexpr double roundSeconds = 2.0;
constexpr double faceLineWidth = 40;
constexpr int strokeSamples = 120;

double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

// The part of `path` from its start to `fraction` of its length.
QPainterPath leadingPart(const QPainterPath& path, double fraction) {
    QPainterPath part;
    if (fraction <= 0) return part;
    part.moveTo(path.pointAtPercent(0));
    // Samples grow with the fraction, so pieces stay about 1/120 of the path long: a fraction of
    // 0.5 gives 60 pieces. The lower bound of 1 keeps a tiny fraction visible, and the min() below
    // stops rounding from asking for a point past the path's end.
    const int samples = std::max(1, int(std::ceil(strokeSamples * fraction)));
    for (int i = 1; i <= samples; ++i) part.lineTo(path.pointAtPercent(std::min(1.0, fraction * i / samples)));
    return part;
}

}  // namespace

ProgramLoadingView::ProgramLoadingView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Qt fills the widget with the palette's window colour before paintEvent(), which therefore
    // draws no background itself.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ProgramLoadingView::startLoadingAnimation() {
    // A second start would otherwise leave the earlier animation running, with both writing
    // progress_.
    stopLoadingAnimation();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(roundMilliseconds);
    animation->setLoopCount(-1);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setProgress(value.toDouble()); });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgramLoadingView::stopLoadingAnimation() {
    if (animation_) animation_->stop();
    // The stopped animation is deleted later, from the event loop, so the pointer is cleared by
    // hand for isAnimating() to be false at once.
    animation_ = nullptr;
    progress_ = 0;
    update();
}

void ProgramLoadingView::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    update();
}

double ProgramLoadingView::faceStrokeEnd(double progress) {
    // The stroke is complete at 1.9 of 2 seconds, progress 0.95, just as opacity() reaches 0. At
    // progress 0.5 the time share is about 0.526 and the eased result about 0.78.
    return easeOut(std::min(1.0, progress * roundSeconds / faceStrokeSeconds));
}

double ProgramLoadingView::eyesStrokeEnd(double progress) { return easeOut(progress); }

// Key frames 1, 1, 0 at 0, 0.92 and 0.95 of the round.
double ProgramLoadingView::opacity(double progress) {
    if (progress <= 0.92) return 1;
    if (progress >= 0.95) return 0;
    // Falls in a straight line between the two key frames: progress 0.935 gives 1 - 0.015 / 0.03 =
    // 0.5.
    return 1 - (progress - 0.92) / 0.03;
}

QRectF ProgramLoadingView::faceRect() const {
    // The face stays square and centred and never grows past faceSize: a 300 by 100 widget gets a
    // side of 100 at x 100, y 0.
    const double side = std::min({faceSize, double(width()), double(height())});
    return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
}

// The head: a rounded square with two ears, drawn as the outline's thick ring.
QPainterPath ProgramLoadingView::faceOutline(const QRectF& face) {
    const double w = face.width();
    QPainterPath outer;
    outer.addRoundedRect(face.adjusted(0.08 * w, 0.12 * w, -0.08 * w, -0.04 * w), 0.28 * w, 0.28 * w);
    outer.addEllipse(QRectF(face.left(), face.top() + 0.42 * w, 0.14 * w, 0.22 * w));
    outer.addEllipse(QRectF(face.right() - 0.14 * w, face.top() + 0.42 * w, 0.14 * w, 0.22 * w));
    QPainterPath inner;
    inner.addRoundedRect(face.adjusted(0.17 * w, 0.21 * w, -0.17 * w, -0.13 * w), 0.2 * w, 0.2 * w);
    // The ears overlap the square, and simplified() merges them first so that the overlap is not
    // left as a hole. The inner square lies 0.09 of the width inside the outer one on each side,
    // which makes an even band, 10.8 wide for a face of 120.
    return outer.simplified().subtracted(inner);
}

QPainterPath ProgramLoadingView::eyes(const QRectF& face) {
    const double w = face.width();
    QPainterPath path;
    path.addEllipse(QRectF(face.left() + 0.32 * w, face.top() + 0.40 * w, 0.12 * w, 0.2 * w));
    path.addEllipse(QRectF(face.left() + 0.56 * w, face.top() + 0.40 * w, 0.12 * w, 0.2 * w));
    return path;
}

// From beyond the top-left corner into the face, then clockwise round it from -60 to 245 degrees.
QPainterPath ProgramLoadingView::faceStroke(const QRectF& face) {
    const double w = face.width();
    const double h = face.height();
    QPainterPath path(face.topLeft() + QPointF(-5, -5));
    path.lineTo(face.topLeft() + QPointF(0.6 * w, 0.15 * h));
    const QPointF centre = face.topLeft() + QPointF(0.5 * w, 0.5 * h);
    const double radius = 0.4 * w;
    constexpr int arcSteps = 60;
    for (int i = 0; i <= arcSteps; ++i) {
        // With y growing downwards, rising degrees run clockwise. Step 0 is at -60, up and to the
        // right of the centre, near where the first line ended; step 60 is at 245.
        const double degrees = -60 + (245.0 + 60.0) * i / arcSteps;
        const double radians = degrees * M_PI / 180;
        path.lineTo(centre + QPointF(radius * std::cos(radians), radius * std::sin(radians)));
    }
    return path;
}

void ProgramLoadingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceRect();
    const QPainterPath outline = faceOutline(face);
    const QPainterPath eyePath = eyes(face);
    // The face waits in a light grey until the blue reaches it.
    painter.fillPath(outline, QColor(0xE6, 0xE6, 0xE6));
    painter.fillPath(eyePath, QColor(0xE6, 0xE6, 0xE6));
    // At rest the grey face is the whole picture. A progress set by hand without an animation
    // still goes on to the blue.
    if (!isAnimating() && progress_ == 0) return;
    painter.setOpacity(opacity(progress_));
    const QColor blue = TrovColor::quevBlue();
    painter.save();
    // The pen is far wider than the band, so the clip is what gives the blue its shape. The
    // opacity was set before save() and therefore still holds for the eyes after restore().
    painter.setClipPath(outline);
    painter.setPen(QPen(blue, faceLineWidth * face.width() / faceSize, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(leadingPart(faceStroke(face), faceStrokeEnd(progress_)));
    painter.restore();
    painter.setClipPath(eyePath);
    // The fill drops from the top of the face, not of the eyes, which span 0.40 to 0.60 of its
    // height. They thus start to turn blue at a progress of about 0.23 and are full at about 0.37.
    painter.fillRect(QRectF(face.left(), face.top(), face.width(), face.height() * eyesStrokeEnd(progress_)), blue);
}

}  // namespace kuldar
