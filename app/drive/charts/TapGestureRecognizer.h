#pragma once

#include "app/platform/GestureRecognizer.h"

namespace kuldar {

// Ends (and runs its action) when a finger lifts where it touched; a finger that moves more
// than the slop first is not a tap, and the gesture fails.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr double slop = 10;

protected:
    void began(QPointF location) override { start_ = location; }
    void moved(QPointF location) override;
    void ended(QPointF location) override;

private:
    QPointF start_;
};

}  // namespace kuldar
