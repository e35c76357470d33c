/*
 * Builds the gyroscope reading by handing the values, expected length and class name to the
 * inherited create.
 */
#include "sdk/sensors/KDRSensorDataGyroscope.h"

KDRSensorDataGyroscope::KDRSensorDataGyroscope(const Values& data) : KDRSensorData3Axis(data)
{
}

std::shared_ptr<KDRSensorDataGyroscope> KDRSensorDataGyroscope::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataGyroscope>(data, length, "KDRSensorDataGyroscope");
}
