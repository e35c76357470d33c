/*
 * Paints a translucent layer and turns a release on it into a tap. One alpha value drives
 * visibility, stacking and paint strength together.
 */
#include "app/browse/lists/FilterCoverView.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QMouseEvent>
#include <QPainter>

namespace kuldar {

FilterCoverView::FilterCoverView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("filterCoverView"));
    hide();
}

void FilterCoverView::setAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    setVisible(alpha_ > 0);
    if (alpha_ > 0) raise();
    update();
}

QColor FilterCoverView::coverColor() const {
    QColor colour(TrovColor::quevLightGray());
    colour.setAlphaF(ViewTraits::isDark(this) ? 0.2 : 0.5);
    return colour;
}

void FilterCoverView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The opacity multiplies the colour's own alpha: 0.5 here with 0.5 in the colour paints at
    // 0.25.
    painter.setOpacity(alpha_);
    painter.fillRect(rect(), coverColor());
}

// Accepting the press makes Qt send the matching release here instead of to the parent.
void FilterCoverView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void FilterCoverView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (rect().contains(event->position().toPoint())) emit tapped(event->position().toPoint());
}

}  // namespace kuldar
