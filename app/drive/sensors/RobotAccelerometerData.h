#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The accelerometer's three axes in g, and their magnitude.
class RobotAccelerometerData : public ChartableSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "accelerometer".
    RobotAccelerometerData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotAccelerometerData(const SensorRow& row);

    float xAccelerometer = 0;
    float yAccelerometer = 0;
    float zAccelerometer = 0;
    float combinedAccelerometer = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // Total, x, y, z.
    std::vector<double> seriesValues() const override;
    std::optional<double> combinedValue() const override;
};

}  // namespace kuldar
