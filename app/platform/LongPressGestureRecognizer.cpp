/*
 * Drives the gesture's states from one timer, started by the first finger and stopped by straying
 * or lifting.
 */
#include "app/platform/LongPressGestureRecognizer.h"

#include <QLineF>

namespace kuldar {

void LongPressGestureRecognizer::began(QPointF location) {
    if (touchesDown() != 1 || state() != GestureState::Possible) return;
    start_ = location;
    timer_.start(minimumPressDuration_, [this] {
        if (state() == GestureState::Possible && isFollowingTouches()) setState(GestureState::Began);
    });
}

void LongPressGestureRecognizer::moved(QPointF location) {
    if (isInProgress()) {
        setState(GestureState::Changed);
    } else if (QLineF(start_, location).length() > allowableMovement_) {
        timer_.stop();
        setState(GestureState::Failed);
    }
}

void LongPressGestureRecognizer::ended(QPointF) {
    timer_.stop();
    setState(isInProgress() ? GestureState::Ended : GestureState::Failed);
}

}  // namespace kuldar
