#pragma once

#include "sdk/sensors/KDRSensorGroup.h"

// The sensor groups that every version-2 robot streams by mask, in the order of their values in
// a streaming packet: the standard mask word's groups by descending bits, then the gyroscope of
// the extended word. A model with further groups appends them behind these.
KDRSensorTable KDRVersion2SensorTable();

// The only scale of a version-2 table: locator and velocity values are delivered multiplied by it.
inline constexpr double KDRVersion2LocatorScale = 100.0;
