#pragma once

#include "sdk/sensors/KDRSensor.h"

// The scale blocks of the sensor tables: the raw value is taken at single precision, widened to
// double precision, then multiplied or divided by the table's constant.
inline KDRSensor::ModifierBlock KDRSensorMultiplyBy(double factor)
{
    return [factor](double raw) { return static_cast<double>(static_cast<float>(raw)) * factor; };
}

inline KDRSensor::ModifierBlock KDRSensorDivideBy(double divisor)
{
    return [divisor](double raw) { return static_cast<double>(static_cast<float>(raw)) / divisor; };
}
