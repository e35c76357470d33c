/*
 * Builds a one-value reading and prints it as a single rounded number.
 */
#include "sdk/sensors/KDRSensorDataSpeed.h"

// Reads data[0] unchecked, so data must not be empty.
KDRSensorDataSpeed::KDRSensorDataSpeed(const Values& data) : KDRSensorData(data), speed(data[0])
{
}

std::shared_ptr<KDRSensorDataSpeed> KDRSensorDataSpeed::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataSpeed>(data, length, "KDRSensorDataSpeed");
}

std::string KDRSensorDataSpeed::toString() const
{
    return round(speed);
}
