#include "app/platform/CoachMarkGlowHighlighter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Rings of growing width laid over each other: where more of them overlap (near the edge) the
// glow is denser, so it fades out evenly towards its reach without a blur pass.
constexpr int glowRings = 12;
constexpr double maximumCornerRadius = 12;

}  // namespace

QPainterPath CoachMarkGlowHighlighter::shapeFor(const QRectF& rect) const {
    QPainterPath shape;
    switch (highlightType_) {
    case RoundedRectangle: {
        const double radius = std::min(maximumCornerRadius, std::min(rect.width(), rect.height()) / 2);
        shape.addRoundedRect(rect, radius, radius);
        break;
    }
    case Circle: {
        const double radius = std::hypot(rect.width(), rect.height()) / 2;
        shape.addEllipse(rect.center(), radius, radius);
        break;
    }
    default:
        shape.addRect(rect);
        break;
    }
    return shape;
}

std::optional<QImage> CoachMarkGlowHighlighter::layerForRegion(const QRectF&) const { return std::nullopt; }

void CoachMarkGlowHighlighter::draw(QPainter& painter, const QRectF& rect) const {
    const QPainterPath shape = shapeFor(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QColor ring = highlightColor_;
    ring.setAlphaF(highlightColor_.alphaF() / glowRings);
    for (int index = glowRings; index >= 1; --index)
        painter.strokePath(shape, QPen(ring, 2 * glowReach * index / glowRings, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The inner half of the rings goes with the cut-out.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(shape, Qt::black);
    painter.restore();
}

}  // namespace kuldar
