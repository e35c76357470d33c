#pragma once

#include "app/platform/CoachMarkHighlighter.h"

#include <QColor>
#include <QPainterPath>

namespace kuldar {

// The coach mark's own highlighter: the region cut out in one of a few shapes, with a soft glow
// in the highlight colour around its edge.
class CoachMarkGlowHighlighter : public CoachMarkHighlighter {
public:
    // The shapes by highlight type; any other type is a rectangle.
    enum HighlightType : int { Rectangle = 0, RoundedRectangle = 1, Circle = 2 };
    // How far the glow reaches beyond the shape, in points.
    static constexpr double glowReach = 24;

    int highlightType() const { return highlightType_; }
    void setHighlightType(int type) { highlightType_ = type; }
    QColor highlightColor() const { return highlightColor_; }
    void setHighlightColor(const QColor& color) { highlightColor_ = color; }

    // The shape of the highlight type around `rect`: a circle passes through the rectangle's
    // corners, so the whole region shows.
    QPainterPath shapeFor(const QRectF& rect) const;

    std::optional<QImage> layerForRegion(const QRectF& region) const override;
    void draw(QPainter& painter, const QRectF& rect) const override;

private:
    int highlightType_ = Rectangle;
    QColor highlightColor_ = Qt::yellow;
};

}  // namespace kuldar
