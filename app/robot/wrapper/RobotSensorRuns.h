#pragma once

#include <functional>

namespace kuldar {

// What the robot's sensor streaming tells the sensor store, which lies above the robot layer and
// installs its answers at start-up: a run starts on clean samples, and a stopped run ends so that
// the next one gets a new index. Until then neither does anything. Main thread only.
struct RobotSensorRuns {
    std::function<void()> started;
    std::function<void()> stopped;

    static const RobotSensorRuns& installed();
    // Replaces what was installed; empty answers do nothing.
    static void install(RobotSensorRuns runs);
};

}  // namespace kuldar
