#pragma once

#include "app/robot/screens/FindRobotSubView.h"
#include "link/platform/MainQueueTimer.h"

#include <chrono>
#include <cstdint>

namespace kuldar {

// The physical-motion panel: the robot spins in place, left side forward and right side in
// reverse at 150, from the moment the panel is made. The command is repeated every 0.08 s for
// the TROV+ and the QVX, which stop when commands stop coming; every other robot keeps spinning
// on one command.
class FindRobotRotatingSolution : public FindRobotSubView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds interval{80};
    static constexpr std::int64_t spinSpeed = 150;

    FindRobotRotatingSolution(RobotManager& robotManager, const QString& robotName, int robotType,
                              QWidget* parent = nullptr);
    ~FindRobotRotatingSolution() override;

    int robotType() const { return robotType_; }
    bool isRepeating() const;
    // Whether the repeating command is still due.
    bool isTimerRunning() const { return timer_.isWaiting(); }

    void togglePause() override;
    // Sends the spin now and, for the repeating types, every interval after.
    void startRotating();
    // Ends the repeats and stops both sides (mode 1, speed 0).
    void stopRotating();
    // Nothing without a connected robot; a negative speed runs its side in reverse (mode 2).
    void driveRawMotors(std::int64_t left, std::int64_t right);

private:
    void fire();

    MainQueueTimer timer_;
    int robotType_ = 0;
};

}  // namespace kuldar
