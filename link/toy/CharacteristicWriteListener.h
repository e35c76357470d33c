#pragma once

#include <cstdint>

namespace kuldar {

// Told of every completed write with response that the platform reports on the Bluetooth LE
// link, whatever the characteristic. Called on the main queue.
class CharacteristicWriteListener {
public:
    virtual void characteristicWritten(uint32_t characteristicHash, bool success) = 0;

    virtual ~CharacteristicWriteListener() = default;
};

}  // namespace kuldar
