/*
 * Builds a one-value light reading, or gives null when create() finds the values missing or not
 * exactly one.
 */
#include "sdk/sensors/KDRSensorDataAmbientLight.h"

KDRSensorDataAmbientLight::KDRSensorDataAmbientLight(const Values& data) : KDRSensorData(data), ambientLight(data[0])
{
}

std::shared_ptr<KDRSensorDataAmbientLight> KDRSensorDataAmbientLight::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataAmbientLight>(data, length, "KDRSensorDataAmbientLight");
}

std::string KDRSensorDataAmbientLight::toString() const
{
    // Prints the field, not the stored list.
    return round(ambientLight);
}
