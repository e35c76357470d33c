/*
 * Builds a one-value angle reading through the checked create() and prints it as a bare rounded
 * number.
 */
#include "sdk/sensors/KDRSensorDataAngle.h"

KDRSensorDataAngle::KDRSensorDataAngle(const Values& data) : KDRSensorData(data), angle(data[0])
{
}

std::shared_ptr<KDRSensorDataAngle> KDRSensorDataAngle::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataAngle>(data, length, "KDRSensorDataAngle");
}

std::string KDRSensorDataAngle::toString() const
{
    return round(angle);
}
