/*
 * Builds a two-axis reading after create() has checked for exactly two values, so the constructor
 * can index them directly.
 */
#include "sdk/sensors/KDRSensorData2Axis.h"

KDRSensorData2Axis::KDRSensorData2Axis(const Values& data) : KDRSensorData(data), x(data[0]), y(data[1])
{
}

std::shared_ptr<KDRSensorData2Axis> KDRSensorData2Axis::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorData2Axis>(data, length, "KDRSensorData2Axis");
}

std::string KDRSensorData2Axis::toString() const
{
    return roundedList({x, y});
}
