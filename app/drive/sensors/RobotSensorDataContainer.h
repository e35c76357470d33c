#pragma once

#include "app/drive/sensors/SensorObject.h"
#include "sdk/core/KDRSensorReceived.h"

#include <QVariantMap>

#include <memory>

namespace kuldar {

class RobotAccelerometerData;
class RobotAmbientLightData;
class RobotAttitudeData;
class RobotColorData;
class RobotDistanceData;
class RobotGyroData;
class RobotPositionData;
class RobotVelocityData;

// One sensor packet as one sample of each kind, every one stamped with the packet's time, the
// active program and the current run; and the packet as the running program receives it. The
// first packet after a reset sets the store's first time stamp. Made for every packet, on the
// packet queue (several at once), and used only by the block that made it.
class RobotSensorDataContainer {
public:
    // Stamped now.
    explicit RobotSensorDataContainer(const KDRSensorReadings& packet);
    RobotSensorDataContainer(const KDRSensorReadings& packet, double timeStamp);

    // Milliseconds since 1 January 2001 00:00:00 UTC.
    static double currentTimeStamp();

    // All eight always exist, valid or not.
    std::shared_ptr<RobotAccelerometerData> accelerometerData;
    std::shared_ptr<RobotAttitudeData> attitudeData;
    std::shared_ptr<RobotDistanceData> distanceData;
    std::shared_ptr<RobotGyroData> gyroscopeData;
    std::shared_ptr<RobotPositionData> positionData;
    std::shared_ptr<RobotVelocityData> velocityData;
    std::shared_ptr<RobotAmbientLightData> ambientLightData;
    std::shared_ptr<RobotColorData> colorData;

    // The valid samples as the program's sensor object: "locator" {x, y}, "velocity" {x, y},
    // "attitude" {yaw, pitch, roll}, "accelerometer" {x, y, z}, "gyroscope" {yaw: about z,
    // pitch: about x, roll: about y}, "ambientLight" as a bare number and "colorDetection"
    // {r, g, b} as integers. Every other number is the sample's single-precision value widened to
    // double, as the program receives it.
    SensorObject sensorObject() const;
    // The same as plain data.
    QVariantMap sensorDataDictionary() const;
};

}  // namespace kuldar
