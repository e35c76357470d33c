#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The robot's orientation in degrees.
class RobotAttitudeData : public ChartableSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // From "attitude", or from "imu" (the rover's) when the packet has no "attitude".
    RobotAttitudeData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotAttitudeData(const SensorRow& row);

    float yaw = 0;
    float pitch = 0;
    float roll = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // Pitch, roll, yaw.
    std::vector<double> seriesValues() const override;
    // Pitch, yaw, roll: the orientation view shows entry 1 as yaw and entry 2 as roll.
    std::vector<double> currentValues() const override;
};

}  // namespace kuldar
