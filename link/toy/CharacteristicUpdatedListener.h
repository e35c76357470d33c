#pragma once

#include <cstddef>
#include <cstdint>

namespace kuldar {

// Told of every characteristic value the Bluetooth LE link receives (notification or read
// result), whatever the characteristic. Called on the main queue.
class CharacteristicUpdatedListener {
public:
    // bytes may be null when length is 0.
    virtual void characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                                       std::size_t length) = 0;

    virtual ~CharacteristicUpdatedListener() = default;
};

}  // namespace kuldar
