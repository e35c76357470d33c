#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kuldar {

// Where a pop-out card stands and what it grows out of.
struct PopoutGeometry {
    // `targetSize` unless both its sides are 0, then the presented screen's preferred size.
    static QSize cardSize(QSize targetSize, QSize preferredContentSize);
    // Centred on `targetCenter`, or on the container's middle when that point is (0, 0); the
    // origin is rounded down.
    static QRect cardFrame(QSize container, QSize card, QPoint targetCenter);
    // `startingRect` (in `view`'s coordinates) in the container's; when it is empty, a point
    // (a rectangle of no size) at the middle of `view`.
    static QRectF startRect(const QRect& startingRect, const QWidget* view, const QWidget* container);
};

// The card's picture at one moment of its pop-out: where its centre is, how large it is, how
// opaque.
struct PopoutPose {
    QPointF centre;
    double scale = 1;
    double alpha = 1;

    friend bool operator==(const PopoutPose&, const PopoutPose&) = default;
};

// From one pose to another; `progress` is the animation's eased progress (a spring may go
// beyond 1 for a moment, so the card overshoots its size; opacity stays within 0 and 1).
struct PopoutMotion {
    static constexpr double collapsedScale = 0.01;

    PopoutPose from;
    PopoutPose to;

    PopoutPose at(double progress) const;
    // Growing out of `start` into `frame`, and shrinking from `frame` back into `end`.
    static PopoutMotion growing(const QRectF& start, const QRect& frame);
    static PopoutMotion shrinking(const QRect& frame, const QRectF& end);
};

}  // namespace kuldar
