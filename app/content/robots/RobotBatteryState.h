#pragma once

namespace kuldar {

// The robot's battery as the application shows it. Keep is never stored: given as an input it
// means "the present value".
enum RobotBatteryState : int {
    RobotBatteryStateCharging = 0,
    RobotBatteryStateCritical = 1,
    RobotBatteryStateLow = 2,
    RobotBatteryStateMedium = 3,
    RobotBatteryStateHigh = 4,
    RobotBatteryStateFull = 5,  // also the value while no robot is connected
    RobotBatteryStateKeep = 6,
};

}  // namespace kuldar
