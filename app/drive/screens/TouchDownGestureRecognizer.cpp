/*
 * Moves the recognizer from Possible to Began on a press and to Ended on a lift.
 */
#include "app/drive/screens/TouchDownGestureRecognizer.h"

namespace kuldar {

void TouchDownGestureRecognizer::began(QPointF) {
    if (state() == GestureState::Possible) setState(GestureState::Began);
}

void TouchDownGestureRecognizer::ended(QPointF) { setState(GestureState::Ended); }

}  // namespace kuldar
