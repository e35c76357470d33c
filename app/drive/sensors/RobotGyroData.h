#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The gyroscope's rotation rates about x, y and z, in degrees per second.
class RobotGyroData : public ChartableSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "gyroscope".
    RobotGyroData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotGyroData(const SensorRow& row);

    float rotationX = 0;
    float rotationY = 0;
    float rotationZ = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // X (pitch), y (roll), z (yaw).
    std::vector<double> seriesValues() const override;
};

}  // namespace kuldar
