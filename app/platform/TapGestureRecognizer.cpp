#include "app/platform/TapGestureRecognizer.h"

#include <QLineF>

namespace kuldar {

void TapGestureRecognizer::began(QPointF location) {
    if (touchesDown() != 1 || state() != GestureState::Possible) return;
    interval_.stop();
    start_ = location;
}

void TapGestureRecognizer::moved(QPointF location) {
    if (QLineF(start_, location).length() > allowableMovement_) setState(GestureState::Failed);
}

// A finger lifted farther than the allowed movement from where it touched is no tap either.
void TapGestureRecognizer::ended(QPointF location) {
    moved(location);
    if (touchesDown() > 0 || state() != GestureState::Possible) return;
    if (++taps_ < tapsRequired_) {
        tapCompleted_ = true;
        interval_.start(tapInterval_, [this] { forgetTaps(); });
        return;
    }
    taps_ = 0;
    setState(GestureState::Ended);
}

// Every touch sequence ends with a reset; only a sequence that was a counted tap keeps the count.
void TapGestureRecognizer::reset() {
    if (!tapCompleted_) forgetTaps();
    tapCompleted_ = false;
}

void TapGestureRecognizer::forgetTaps() {
    interval_.stop();
    taps_ = 0;
}

}  // namespace kuldar
