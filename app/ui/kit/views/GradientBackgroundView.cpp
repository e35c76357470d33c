/*
 * Paints a gradient with an optional dark-style overlay. Resizing, showing and style changes all
 * lead to layoutSubviews, which prepares the state that paintEvent only draws.
 */
#include "app/ui/kit/views/GradientBackgroundView.h"

#include "app/ui/kit/views/ViewTraits.h"

#include <QPainter>

namespace kuldar {

void GradientBackgroundView::layoutSubviews() {
    if (!hasGradientLayer_) {
        gradient_.colors.clear();
        if (startColor_ && endColor_) gradient_.colors = {*startColor_, *endColor_};
        gradient_.startPoint = startPoint_;
        gradient_.endPoint = endPoint_;
        // Set even when a colour was missing, so colours that arrive later do not create a
        // gradient.
        hasGradientLayer_ = true;
    }
    const QRectF bounds(rect());
    if (gradient_.frame.size() != bounds.size()) gradient_.frame = bounds;
    // This only schedules the repaint, so the overlay changes below, and the early return, are
    // still covered by it.
    update();
    if (ViewTraits::isDark(this)) {
        if (!overlayColor_) return;
        // A kept overlay colour is not replaced until a layout in another style resets it.
        if (!transparentLayer_) transparentLayer_ = *overlayColor_;
        if (transparentFrame_.size() != bounds.size()) transparentFrame_ = bounds;
    } else {
        transparentLayer_.reset();
        transparentFrame_ = QRectF();
    }
}

void GradientBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    gradient_.paint(painter);
    if (transparentLayer_) painter.fillRect(transparentFrame_, *transparentLayer_);
}

void GradientBackgroundView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void GradientBackgroundView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutSubviews();
}

// The platform lays views out again when the style changes; the overlay follows at that pass.
bool GradientBackgroundView::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) layoutSubviews();
    return QWidget::event(event);
}

}  // namespace kuldar
