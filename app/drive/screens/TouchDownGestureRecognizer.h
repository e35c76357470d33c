#pragma once

#include "app/platform/GestureRecognizer.h"

namespace kuldar {

// Reports the moment a finger touches its view (Began), rather than waiting for a tap to end,
// and Ended when the finger lifts. It never reports Changed: moves are left to the view's other
// recognizers. A second finger landing while the first is down does not begin it again.
class TouchDownGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

protected:
    void began(QPointF location) override;
    void ended(QPointF location) override;
};

}  // namespace kuldar
