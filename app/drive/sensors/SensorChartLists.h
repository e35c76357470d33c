#pragma once

#include "app/drive/sensors/RobotSensorDisplayModel.h"

#include <functional>
#include <optional>
#include <vector>

namespace kuldar {

// The charts offered for a recorded run and for live display.
class SensorChartLists {
public:
    // Location, orientation, gyroscope, accelerometer, velocity, distance, and colour when the
    // run has colour samples; none when the active program has no position sample at all.
    static std::optional<std::vector<RobotSensorDisplayModel>> recorded(qint64 run);
    // As recorded, the orientation as its live view, and colour when the connected robot has a
    // colour sensor.
    static std::vector<RobotSensorDisplayModel> live();

    // Robot management answers whether the connected robot has a colour sensor; none: no robot.
    static void setColorSensorQuery(std::function<bool()> hasColorSensor);

private:
    static std::vector<RobotSensorDisplayModel> common(SensorChartStyle orientationStyle);
    static RobotSensorDisplayModel colorEntry();
    static bool robotHasColorSensor();
};

}  // namespace kuldar
