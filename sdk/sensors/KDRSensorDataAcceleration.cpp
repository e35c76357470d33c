/*
 * Builds a one-value reading after the length check in create().
 */
#include "sdk/sensors/KDRSensorDataAcceleration.h"

KDRSensorDataAcceleration::KDRSensorDataAcceleration(const Values& data) : KDRSensorData(data), acceleration(data[0])
{
}

std::shared_ptr<KDRSensorDataAcceleration> KDRSensorDataAcceleration::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataAcceleration>(data, length, "KDRSensorDataAcceleration");
}

std::string KDRSensorDataAcceleration::toString() const
{
    // A bare number without the base's parentheses: 0.5 gives "0.5000" by default.
    return round(acceleration);
}
