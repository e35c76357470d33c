#pragma once

#include "app/platform/GestureRecognizer.h"
#include "link/platform/MainQueueTimer.h"

#include <chrono>

namespace kuldar {

// Begins when a finger has stayed down for the minimum press duration without straying more
// than the allowed movement; follows it with Changed and ends when it lifts. A finger lifted or
// moved too far before that fails the gesture. The wait runs on the main queue.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    std::chrono::milliseconds minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(std::chrono::milliseconds duration) { minimumPressDuration_ = duration; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

protected:
    void began(QPointF location) override;
    void moved(QPointF location) override;
    void ended(QPointF location) override;
    void reset() override { timer_.stop(); }

private:
    std::chrono::milliseconds minimumPressDuration_{500};
    double allowableMovement_ = 10;
    QPointF start_;
    MainQueueTimer timer_;
};

}  // namespace kuldar
