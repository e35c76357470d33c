/*
 * Turns a place into the toast's centre: at the bottom of a 400 by 800 window, a toast 100 high
 * with padding 10 gets (200, 740).
 */
#include "app/ui/kit/toast/ToastPosition.h"

namespace kuldar {

QPointF ToastPosition::centreIn(QSize window, QSize toast, int padding) const {
    const double middle = window.width() / 2.0;
    switch (place) {
    case Place::Top: return {middle, padding + toast.height() / 2.0};
    case Place::Center: return {middle, window.height() / 2.0};
    case Place::Bottom: return {middle, window.height() - padding - toast.height() / 2.0};
    case Place::Point: break;
    }
    return point;
}

}  // namespace kuldar
