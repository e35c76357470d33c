#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// One value of a streaming service: its position within the service (values travel in ascending
// index), the key of the value in a reading, the range onto which the full raw range of the
// service's data size is mapped, and an optional block applied to the mapped reading.
struct KDRStreamingServiceAttribute {
    using ModifierBlock = std::function<double(double)>;

    KDRStreamingServiceAttribute(uint32_t index, std::string name, double minimumValue, double maximumValue,
                                 ModifierBlock modifierBlock = {})
        : index(index),
          name(std::move(name)),
          minimumValue(minimumValue),
          maximumValue(maximumValue),
          modifierBlock(std::move(modifierBlock))
    {
    }

    // The reading of a raw value: mapped from 0..rawMaximum onto the range, then through the block.
    double reading(double raw, double rawMaximum) const;

    uint32_t index;
    std::string name;
    double minimumValue;
    double maximumValue;
    ModifierBlock modifierBlock;
};
