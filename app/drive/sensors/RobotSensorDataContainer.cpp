/*
 * Turns one sensor packet into eight samples that share a time stamp, then builds the running
 * program's object from those marked valid. The construction order matters: the store's first time
 * stamp is settled before any sample exists, and the distance sample comes before the others. The
 * object is built from the finished samples, not from the packet.
 */
#include "app/drive/sensors/RobotSensorDataContainer.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAmbientLightData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorRunState.h"

#include <chrono>

namespace kuldar {

namespace {

// Seconds from 1970 to 2001, the reference date of sample time stamps.
constexpr double referenceDateOffsetMilliseconds = 978307200.0 * 1000.0;

}  // namespace

// Reads the clock once for the packet, so its eight samples carry exactly the same time.
RobotSensorDataContainer::RobotSensorDataContainer(const KDRSensorReadings& packet)
    : RobotSensorDataContainer(packet, currentTimeStamp()) {}

RobotSensorDataContainer::RobotSensorDataContainer(const KDRSensorReadings& packet, double timeStamp) {
    // Takes effect only while no origin is set, so later packets of the run leave it alone.
    SensorRunState::shared().setFirstTimeStampIfUnset(timeStamp);
    // The distance sample first: it advances the process-wide totals.
    distanceData = std::make_shared<RobotDistanceData>(packet, timeStamp);
    positionData = std::make_shared<RobotPositionData>(packet, timeStamp);
    velocityData = std::make_shared<RobotVelocityData>(packet, timeStamp);
    accelerometerData = std::make_shared<RobotAccelerometerData>(packet, timeStamp);
    gyroscopeData = std::make_shared<RobotGyroData>(packet, timeStamp);
    attitudeData = std::make_shared<RobotAttitudeData>(packet, timeStamp);
    ambientLightData = std::make_shared<RobotAmbientLightData>(packet, timeStamp);
    colorData = std::make_shared<RobotColorData>(packet, timeStamp);
}

double RobotSensorDataContainer::currentTimeStamp() {
    using namespace std::chrono;
    // Counting in microseconds keeps the fraction of a millisecond: 978307200123456 since 1970
    // becomes 978307200123.456 ms, and less the offset about 123.456 ms.
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return double(sinceEpoch.count()) / 1000.0 - referenceDateOffsetMilliseconds;
}

// Members and fields in name order, the order the program's object always had.
SensorObject RobotSensorDataContainer::sensorObject() const {
    // The constructor fills the sample pointers, so they are read here without a null check. A
    // sample that is not valid adds no member at all, which lets the program tell a missing
    // reading from a reading of 0. Distance has no member even when its sample is valid.
    SensorObject object;
    if (accelerometerData->isValid)
        object.add("accelerometer", {{"x", accelerometerData->xAccelerometer},
                                     {"y", accelerometerData->yAccelerometer},
                                     {"z", accelerometerData->zAccelerometer}});
    if (ambientLightData->isValid) object.addNumber("ambientLight", ambientLightData->ambientLight);
    if (attitudeData->isValid)
        object.add("attitude", {{"pitch", attitudeData->pitch}, {"roll", attitudeData->roll}, {"yaw", attitudeData->yaw}});
    if (colorData->isValid)
        object.addIntegers("colorDetection", {{"b", colorData->blue}, {"g", colorData->green}, {"r", colorData->red}});
    if (gyroscopeData->isValid)
        object.add("gyroscope", {{"pitch", gyroscopeData->rotationX}, {"roll", gyroscopeData->rotationY}, {"yaw", gyroscopeData->rotationZ}});
    if (positionData->isValid) object.add("locator", {{"x", positionData->xPosition}, {"y", positionData->yPosition}});
    if (velocityData->isValid) object.add("velocity", {{"x", velocityData->xVelocity}, {"y", velocityData->yVelocity}});
    return object;
}

QVariantMap RobotSensorDataContainer::sensorDataDictionary() const { return sensorObject().toVariantMap(); }

}  // namespace kuldar
