/*
 * Builds the velocity reading from two axes, passing the expected length and class name to create.
 */
#include "sdk/sensors/KDRSensorDataVelocity.h"

KDRSensorDataVelocity::KDRSensorDataVelocity(const Values& data) : KDRSensorData2Axis(data)
{
}

std::shared_ptr<KDRSensorDataVelocity> KDRSensorDataVelocity::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataVelocity>(data, length, "KDRSensorDataVelocity");
}
