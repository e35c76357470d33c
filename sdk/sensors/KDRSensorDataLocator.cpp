/*
 * Builds the locator reading from two axes, passing the expected length and class name to create.
 */
#include "sdk/sensors/KDRSensorDataLocator.h"

KDRSensorDataLocator::KDRSensorDataLocator(const Values& data) : KDRSensorData2Axis(data)
{
}

std::shared_ptr<KDRSensorDataLocator> KDRSensorDataLocator::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorDataLocator>(data, length, "KDRSensorDataLocator");
}
