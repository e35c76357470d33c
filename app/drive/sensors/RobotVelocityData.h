#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The velocity over the floor in cm/s, along x and y, and its magnitude.
class RobotVelocityData : public ChartableSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "velocity".
    RobotVelocityData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotVelocityData(const SensorRow& row);

    float xVelocity = 0;
    float yVelocity = 0;
    float combinedVelocity = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // Total, x, y.
    std::vector<double> seriesValues() const override;
    std::optional<double> combinedValue() const override;
};

}  // namespace kuldar
