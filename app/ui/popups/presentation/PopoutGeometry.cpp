/*
 * Does the arithmetic of a pop-out and paints nothing. The card's size goes into its resting
 * frame, the starting rectangle is brought into the same container coordinates, and a motion
 * between the two centres yields a pose for a given progress. Nothing is stored besides a motion's
 * two end poses.
 */
#include "app/ui/popups/presentation/PopoutGeometry.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

// A single side of 0 still counts as a set size: (300, 0) is returned as it is.
QSize PopoutGeometry::cardSize(QSize targetSize, QSize preferredContentSize) {
    return targetSize.width() != 0 || targetSize.height() != 0 ? targetSize : preferredContentSize;
}

QRect PopoutGeometry::cardFrame(QSize container, QSize card, QPoint targetCenter) {
    const QPointF centre = targetCenter.isNull() ? QPointF(container.width() / 2.0, container.height() / 2.0)
                                                 : QPointF(targetCenter);
    // Floor rather than a plain cast, which would round negative origins the other way: a card 401
    // wide in a container of 300 gives 150 - 200.5 = -50.5, so -51, not -50.
    const int x = static_cast<int>(std::floor(centre.x() - card.width() / 2.0));
    const int y = static_cast<int>(std::floor(centre.y() - card.height() / 2.0));
    return {x, y, card.width(), card.height()};
}

QRectF PopoutGeometry::startRect(const QRect& startingRect, const QWidget* view, const QWidget* container) {
    const QRectF inView = startingRect.isEmpty() ? QRectF(QRectF(view->rect()).center(), QSizeF(0, 0)) : QRectF(startingRect);
    // mapTo needs an ancestor, and `view` and the container may lie in different branches, so the
    // point goes up to the window and down again. Both must be in the same window.
    const QWidget* top = container->window();
    const QPointF origin = container->mapFrom(top, view->mapTo(top, inView.topLeft()));
    return {origin, inView.size()};
}

// Progress is not clamped, only the results that need it: growing at 1.1 gives a scale of 0.01 *
// -0.1 + 1.1 = 1.099, while shrinking at 1.1 would give -0.089 and is held at 0.
PopoutPose PopoutMotion::at(double progress) const {
    const auto mix = [progress](double a, double b) { return a * (1 - progress) + b * progress; };
    return {QPointF(mix(from.centre.x(), to.centre.x()), mix(from.centre.y(), to.centre.y())),
            std::max(0.0, mix(from.scale, to.scale)), std::clamp(mix(from.alpha, to.alpha), 0.0, 1.0)};
}

// Only the centre of `start` matters, not its size. The frame goes through QRectF because
// QRect::center() works in whole pixels: 149 instead of 150 for a width of 300 at 0.
PopoutMotion PopoutMotion::growing(const QRectF& start, const QRect& frame) {
    return {{start.center(), collapsedScale, 1}, {QRectF(frame).center(), 1, 1}};
}

PopoutMotion PopoutMotion::shrinking(const QRect& frame, const QRectF& end) {
    return {{QRectF(frame).center(), 1, 1}, {end.center(), collapsedScale, 0}};
}

}  // namespace kuldar
