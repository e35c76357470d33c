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

QVariant number(float value) { return QVariant(double(value)); }

}  // namespace

RobotSensorDataContainer::RobotSensorDataContainer(const KDRSensorReadings& packet)
    : RobotSensorDataContainer(packet, currentTimeStamp()) {}

RobotSensorDataContainer::RobotSensorDataContainer(const KDRSensorReadings& packet, double timeStamp) {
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
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return double(sinceEpoch.count()) / 1000.0 - referenceDateOffsetMilliseconds;
}

QVariantMap RobotSensorDataContainer::sensorDataDictionary() const {
    QVariantMap dictionary;
    if (positionData->isValid)
        dictionary.insert(QStringLiteral("locator"), QVariantMap{{QStringLiteral("x"), number(positionData->xPosition)},
                                                                 {QStringLiteral("y"), number(positionData->yPosition)}});
    if (velocityData->isValid)
        dictionary.insert(QStringLiteral("velocity"), QVariantMap{{QStringLiteral("x"), number(velocityData->xVelocity)},
                                                                  {QStringLiteral("y"), number(velocityData->yVelocity)}});
    if (attitudeData->isValid)
        dictionary.insert(QStringLiteral("attitude"), QVariantMap{{QStringLiteral("yaw"), number(attitudeData->yaw)},
                                                                  {QStringLiteral("pitch"), number(attitudeData->pitch)},
                                                                  {QStringLiteral("roll"), number(attitudeData->roll)}});
    if (accelerometerData->isValid)
        dictionary.insert(QStringLiteral("accelerometer"),
                          QVariantMap{{QStringLiteral("x"), number(accelerometerData->xAccelerometer)},
                                      {QStringLiteral("y"), number(accelerometerData->yAccelerometer)},
                                      {QStringLiteral("z"), number(accelerometerData->zAccelerometer)}});
    if (gyroscopeData->isValid)
        dictionary.insert(QStringLiteral("gyroscope"), QVariantMap{{QStringLiteral("yaw"), number(gyroscopeData->rotationZ)},
                                                                   {QStringLiteral("pitch"), number(gyroscopeData->rotationX)},
                                                                   {QStringLiteral("roll"), number(gyroscopeData->rotationY)}});
    if (ambientLightData->isValid) dictionary.insert(QStringLiteral("ambientLight"), number(ambientLightData->ambientLight));
    if (colorData->isValid)
        dictionary.insert(QStringLiteral("colorDetection"), QVariantMap{{QStringLiteral("r"), colorData->red},
                                                                        {QStringLiteral("g"), colorData->green},
                                                                        {QStringLiteral("b"), colorData->blue}});
    return dictionary;
}

}  // namespace kuldar
