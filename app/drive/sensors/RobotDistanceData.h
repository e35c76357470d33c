#pragma once

#include "app/drive/sensors/ChartableSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The distance travelled since sensors started, in cm: along x, along y and along the path.
// Each locator reading adds how far the robot moved since the one before, whatever thread builds
// the sample; the totals are process-wide and each step runs as one unit.
class RobotDistanceData : public ChartableSensorData {
public:
    static const RobotSensorDataClass& dataClass();
    // Sets the totals and the last position back to 0, at the start of sensors.
    static void cleanUpSensorData();

    // Valid when the packet has "locator"; without one the totals stay as they are.
    RobotDistanceData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotDistanceData(const SensorRow& row);

    float xDistance = 0;
    float yDistance = 0;
    float combinedDistance = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
    // Total, x, y.
    std::vector<double> seriesValues() const override;

private:
    void accumulate(float x, float y);
};

}  // namespace kuldar
