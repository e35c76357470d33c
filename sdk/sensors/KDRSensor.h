#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// One sensor of a sensor group: its name, its one bit in the group's mask word and, optionally, a
// block that turns the raw streamed value into the delivered one. Nothing is checked.
struct KDRSensor {
    using ModifierBlock = std::function<double(double)>;

    KDRSensor(std::string name, uint32_t bit, ModifierBlock modifierBlock = {})
        : name(std::move(name)), bit(bit), modifierBlock(std::move(modifierBlock))
    {
    }

    std::string name;
    uint32_t bit;
    ModifierBlock modifierBlock;
};
