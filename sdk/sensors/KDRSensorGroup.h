#pragma once

#include "sdk/sensors/KDRSensor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One entry of a toy's sensor table: the name callers enable it by, its mask word (0 the standard
// streaming mask, 1 the extended one) and its sensors in the order of their values in a streaming
// packet. A table lists its groups in that order too. Nothing is checked.
struct KDRSensorGroup {
    KDRSensorGroup(std::string groupName, uint8_t mask, std::vector<KDRSensor> sensors)
        : groupName(std::move(groupName)), mask(mask), sensors(std::move(sensors))
    {
    }

    std::string groupName;
    uint8_t mask;
    std::vector<KDRSensor> sensors;
};

using KDRSensorTable = std::vector<KDRSensorGroup>;
