#pragma once

#include "app/platform/GestureRecognizer.h"
#include "link/platform/MainQueueTimer.h"

#include <algorithm>
#include <chrono>

namespace kuldar {

// Recognizes a number of taps in a row: its action runs once, with Ended, as the last required
// tap lifts. A finger that strays more than the allowed movement during a tap, or a pause
// between taps longer than the tap interval, starts the count again. The interval runs on the
// main queue.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = std::max(1, taps); }
    std::chrono::milliseconds tapInterval() const { return tapInterval_; }
    void setTapInterval(std::chrono::milliseconds interval) { tapInterval_ = interval; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    // Taps counted so far towards the next recognition.
    int tapsCounted() const { return taps_; }

protected:
    void began(QPointF location) override;
    void moved(QPointF location) override;
    void ended(QPointF location) override;
    void reset() override;

private:
    void forgetTaps();

    int tapsRequired_ = 1;
    std::chrono::milliseconds tapInterval_{350};
    double allowableMovement_ = 10;
    int taps_ = 0;
    bool tapCompleted_ = false;  // the sequence now ending was a tap: its count survives the reset
    QPointF start_;
    MainQueueTimer interval_;
};

}  // namespace kuldar
