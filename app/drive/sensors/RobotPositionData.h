#pragma once

#include "app/drive/sensors/RobotSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// Where the robot is on the floor, in cm from where its locator was last reset. The location
// chart reads these samples from the store itself; the kind has no chart operations. Its samples
// are what lastRun counts.
class RobotPositionData : public RobotSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "locator".
    RobotPositionData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotPositionData(const SensorRow& row);

    float xPosition = 0;
    float yPosition = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
};

}  // namespace kuldar
