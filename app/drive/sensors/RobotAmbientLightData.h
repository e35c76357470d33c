#pragma once

#include "app/drive/sensors/RobotSensorData.h"

#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

// The ambient light level. It reaches the running program only: it is never stored or charted.
class RobotAmbientLightData : public RobotSensorData {
public:
    static const RobotSensorDataClass& dataClass();

    // Valid when the packet has "ambientLight".
    RobotAmbientLightData(const KDRSensorReadings& packet, double timeStamp);
    explicit RobotAmbientLightData(const SensorRow& row);

    float ambientLight = 0;

    const RobotSensorDataClass& sensorClass() const override { return dataClass(); }
    std::vector<double> fieldValues() const override;
};

}  // namespace kuldar
