/*
 * Builds a quaternion reading from four values and prints it, keeping the streamed order in both
 * directions.
 */
#include "sdk/sensors/KDRSensorDataQuaternion.h"

// Indexes four values unchecked, so the length must be settled beforehand.
KDRSensorDataQuaternion::KDRSensorDataQuaternion(const Values& data) : KDRSensorData(data), q0(data[0]), q1(data[1]), q2(data[2]), q3(data[3])
{
}

std::shared_ptr<KDRSensorDataQuaternion> KDRSensorDataQuaternion::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataQuaternion>(data, length, "KDRSensorDataQuaternion");
}

std::string KDRSensorDataQuaternion::toString() const
{
    return roundedList({q0, q1, q2, q3});
}
