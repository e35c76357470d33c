#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace kuldar {

// A linear gradient painted at a fixed frame of a view, in the view's coordinates. The points
// are unit coordinates of the frame (0, 0 top-left; 1, 1 bottom-right); the colours are spread
// evenly from the start point to the end point.
struct GradientLayer {
    QRectF frame;
    QList<QColor> colors;
    QPointF startPoint{0.5, 0};
    QPointF endPoint{0.5, 1};

    // Nothing without colours; one colour fills the frame.
    void paint(QPainter& painter) const;
    friend bool operator==(const GradientLayer&, const GradientLayer&) = default;
};

}  // namespace kuldar
