/*
 * Keeps the callbacks in a function-local static, empty on first use and replaced as a pair.
 */
#include "app/robot/wrapper/RobotSensorRuns.h"

namespace kuldar {

namespace {

RobotSensorRuns& current() {
    static RobotSensorRuns runs;
    return runs;
}

}  // namespace

const RobotSensorRuns& RobotSensorRuns::installed() { return current(); }

void RobotSensorRuns::install(RobotSensorRuns runs) { current() = std::move(runs); }

}  // namespace kuldar
