/*
 * Drives the gesture's state from the distance between the finger and the point where it first
 * touched, kept in start_.
 */
#include "app/platform/PanGestureRecognizer.h"

#include <QLineF>

namespace kuldar {

void PanGestureRecognizer::began(QPointF location) {
    // A second finger leaves the start alone, so translation() keeps its origin.
    if (touchesDown() == 1) start_ = location;
}

void PanGestureRecognizer::moved(QPointF location) {
    if (isInProgress())
        setState(GestureState::Changed);
    else if (QLineF(start_, location).length() > startingDistance)
        setState(GestureState::Began);
}

void PanGestureRecognizer::ended(QPointF) {
    setState(isInProgress() ? GestureState::Ended : GestureState::Failed);
}

}  // namespace kuldar
