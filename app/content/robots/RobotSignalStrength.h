#pragma once

namespace kuldar {

// The signal strengths (dBm) from which the robot lists draw one, two, three or four bars.
struct RobotSignalStrength {
    RobotSignalStrength() = default;
    // The thresholds of the model; a model without them gives 0 for each.
    explicit RobotSignalStrength(int robotType);

    int full = 0;
    int high = 0;
    int medium = 0;
    int low = 0;

    friend bool operator==(const RobotSignalStrength&, const RobotSignalStrength&) = default;
};

}  // namespace kuldar
