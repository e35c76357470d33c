/*
 * Fails a touch whose straight-line distance from its start exceeds 10, checking the lift point
 * too before accepting the tap.
 */
#include "app/drive/charts/TapGestureRecognizer.h"

#include <QLineF>

namespace kuldar {

void TapGestureRecognizer::moved(QPointF location) {
    if (QLineF(start_, location).length() > slop) setState(GestureState::Failed);
}

void TapGestureRecognizer::ended(QPointF location) {
    moved(location);
    if (state() == GestureState::Possible && touchesDown() == 0) setState(GestureState::Ended);
}

}  // namespace kuldar
