/*
 * Runs a looping sweep of a coloured segment over a bar that fades in and out. Starting sets the
 * flag and calls animate, which draws one random sweep and builds an endless cycle from 0 to 1;
 * each value of the cycle becomes the segment's geometry. Stopping takes the cycle and the sweep
 * down and fades the bar out. While sweep_ holds a value the cycle places the segment; otherwise
 * resizing does.
 */
#include "app/program/editor/ProgramRunningStatusView.h"

#include "app/platform/Animator.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QRandomGenerator>
#include <QVariantAnimation>

namespace kuldar {

ProgramRunningStatusView::ProgramRunningStatusView(QWidget* parent)
    : QWidget(parent), trackColor_(TrovColor::quevLightGray()), barColor_(TrovColor::quevBlue()) {
    setup();
}

// The cycle is a child of the view, but its handler reads members that are gone before QWidget
// deletes the children, so it ends here.
ProgramRunningStatusView::~ProgramRunningStatusView() { stopSweep(); }

void ProgramRunningStatusView::setup() {
    ViewQuadrilateral::setBackgroundColor(this, trackColor_);
    progressBarWidth_ = width();
    // The segment has to exist before it is placed or coloured, as both use the pointer unchecked.
    progressView_ = new QWidget(this);
    placeSegment(QRectF(0, 0, 0, height()));
    ViewQuadrilateral::setBackgroundColor(progressView_, barColor_);
    ViewQuadrilateral::setAlpha(this, 0);
}

void ProgramRunningStatusView::setTrackColor(const QColor& color) {
    trackColor_ = color;
    ViewQuadrilateral::setBackgroundColor(this, color);
}

void ProgramRunningStatusView::setBarColor(const QColor& color) {
    barColor_ = color;
    ViewQuadrilateral::setBackgroundColor(progressView_, color);
}

double ProgramRunningStatusView::alpha() const { return ViewQuadrilateral::alpha(this); }

double ProgramRunningStatusView::randomNumberBetween(double small, double big) {
    // The mask leaves 31 bits: a draw of 2^30 is half of 2^31, so between 0.8 and 1.0 it gives
    // about 0.9.
    const quint32 low31 = QRandomGenerator::system()->generate() & 0x7fffffffU;
    return double(float(low31) / 2147483648.0f * float(big - small)) + small;
}

void ProgramRunningStatusView::start() {
    fadeTo(1);
    animating_ = true;
    animate();
}

void ProgramRunningStatusView::animate() {
    if (!animating_) stop();
    placeSegment(QRectF(ProgramRunningSweep::segmentStartX, 0, ProgramRunningSweep::segmentStartWidth, height()));
    // An earlier cycle would otherwise go on moving the segment beside the new one.
    stopSweep();
    sweep_ = ProgramRunningSweep::drawn(&ProgramRunningStatusView::randomNumberBetween);
    auto* cycle = new QVariantAnimation(this);
    cycle->setStartValue(0.0);
    cycle->setEndValue(1.0);
    // Seconds become whole milliseconds, cut off rather than rounded: 0.8567 s runs 856 ms.
    cycle->setDuration(int(sweep_->duration * 1000));
    cycle->setLoopCount(-1);
    connect(cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The width and height are read anew at each step, so a resize bends the path at once,
        // while the segment's own widths keep the unit they started with.
        if (sweep_) placeSegment(sweep_->frameAt(value.toDouble(), width(), height(), progressBarWidth_));
    });
    cycle_ = cycle;
    // The sweep is decoration; only a real run of the animations shows it.
    if (Animator::mode() == Animator::Mode::Real) cycle->start();
}

void ProgramRunningStatusView::stop() {
    stopSweep();
    sweep_.reset();
    fadeTo(0);
    placeSegment(QRectF(0, 0, 0, height()));
    animating_ = false;
}

// Leaves sweep_ as it is. Deleting the cycle empties the guarded pointer, so a second call does
// nothing.
void ProgramRunningStatusView::stopSweep() {
    if (cycle_) {
        cycle_->stop();
        delete cycle_.data();
    }
}

void ProgramRunningStatusView::fadeTo(double target) {
    // Each fade begins where the bar stands now; a fade still running is overtaken.
    const double from = alpha();
    const QPointer<ProgramRunningStatusView> self(this);
    // The number marks the latest fade: if a stop follows a start at once, steps of fade 1 find
    // the count at 2 and leave the opacity alone.
    const quint64 fade = ++fadeCount_;
    Animator::animate(AnimationOptions{fadeDuration, 0, AnimationCurve::EaseInOut}, [self, fade, from, target](double progress) {
        if (self && self->fadeCount_ == fade) ViewQuadrilateral::setAlpha(self, from + (target - from) * progress);
    });
}

// Rounds outwards to whole pixels: a segment from 10.4 to 15.6 covers 10 to 16.
void ProgramRunningStatusView::placeSegment(const QRectF& frame) { progressView_->setGeometry(frame.toAlignedRect()); }

void ProgramRunningStatusView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar is set up before its layout gives it its width: it takes the width it is laid
    // out at as the unit of the segment's widths, except while a sweep runs on the old unit.
    if (!animating_) progressBarWidth_ = width();
    if (!sweep_) placeSegment(QRectF(0, 0, 0, height()));
}

}  // namespace kuldar
