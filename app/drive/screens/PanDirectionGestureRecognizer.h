#pragma once

#include "app/platform/PanGestureRecognizer.h"
#include "link/platform/MainQueue.h"

#include <QPointF>

namespace kuldar {

// A pan bound to one direction (0 horizontal, 1 vertical; any other value binds none): as it
// begins it gives the gesture up when the pointer moves faster the other way, so a vertical
// pull and a horizontal swipe on the same view never both run. It also measures the pointer's
// speed on the main queue's clock, in points per second.
class PanDirectionGestureRecognizer : public PanGestureRecognizer {
public:
    PanDirectionGestureRecognizer(long long panDirection, Action action);

    long long panDirection() const { return panDirection_; }
    // The speed at the last move; none once the pointer has rested a moment before lifting.
    QPointF velocity() const { return velocity_; }

    static constexpr auto restBeforeStill = std::chrono::milliseconds(100);

protected:
    void began(QPointF location) override;
    void moved(QPointF location) override;
    void ended(QPointF location) override;

private:
    void measure(QPointF location);

    long long panDirection_;
    QPointF velocity_;
    QPointF lastPoint_;
    QPointF lastStep_;
    MainQueue::TimePoint lastTime_{};
};

}  // namespace kuldar
