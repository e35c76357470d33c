/*
 * Draws a track with round ends and fills it in proportion to progress_, which setProgress()
 * stores before asking for a repaint.
 */
#include "app/program/editor/AnimationLoadingFillBar.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kuldar {

AnimationLoadingFillBar::AnimationLoadingFillBar(QWidget* parent) : QWidget(parent) { setFixedHeight(12); }

void AnimationLoadingFillBar::setProgress(double progress) {
    // std::clamp would let a NaN through, since its comparisons with NaN are false, hence the
    // separate test.
    progress_ = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    update();
}

QRectF AnimationLoadingFillBar::filledRect() const {
    const double filled = width() * progress_;
    // In a right-to-left layout the fill is anchored right: width 200 at 0.25 gives 50 filled,
    // from x 150.
    const double x = layoutDirection() == Qt::RightToLeft ? width() - filled : 0;
    return QRectF(x, 0, filled, height());
}

void AnimationLoadingFillBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(track, QColor(TrovColor::quevLightGray()));
    // The fill is a plain rectangle; the clip rounds its ends to the track.
    painter.setClipPath(track);
    painter.fillRect(filledRect(), QColor(TrovColor::quevBlue()));
}

}  // namespace kuldar
