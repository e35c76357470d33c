/*
 * Builds a three-axis reading from values that create() has counted, and prints the axes in stored
 * order.
 */
#include "sdk/sensors/KDRSensorData3Axis.h"

KDRSensorData3Axis::KDRSensorData3Axis(const Values& data) : KDRSensorData(data), x(data[0]), y(data[1]), z(data[2])
{
}

std::shared_ptr<KDRSensorData3Axis> KDRSensorData3Axis::initWithData(const std::optional<Values>& data)
{
    return create<KDRSensorData3Axis>(data, length, "KDRSensorData3Axis");
}

std::string KDRSensorData3Axis::toString() const
{
    return roundedList({x, y, z});
}
