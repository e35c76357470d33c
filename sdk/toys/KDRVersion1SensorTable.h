#pragma once

#include "sdk/sensors/KDRSensorGroup.h"

// The sensor table of every version 1 robot: nine groups in the order in which the robot streams
// their values (standard mask word first, then the extended one, each from its highest bit down).
// Each call builds a fresh copy, since a toy's sensor control keeps the table it is given.
KDRSensorTable KDRVersion1SensorTable();
