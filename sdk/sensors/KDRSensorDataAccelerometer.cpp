/*
 * Builds a three-axis reading under its own class name, which hasLength() uses for logging errors.
 */
#include "sdk/sensors/KDRSensorDataAccelerometer.h"

KDRSensorDataAccelerometer::KDRSensorDataAccelerometer(const Values& data) : KDRSensorData3Axis(data)
{
}

std::shared_ptr<KDRSensorDataAccelerometer> KDRSensorDataAccelerometer::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataAccelerometer>(data, length, "KDRSensorDataAccelerometer");
}
