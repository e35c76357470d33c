#pragma once

// A platform peripheral's connection state as the engine receives it. The platform reports an
// integer; only 0 to 7 are states, and of those the engine acts on 1, 2 and 3 (the others pass
// through unnamed).
#include <cstdint>
#include <map>
#include <optional>

namespace firmware_updater {

enum class PeripheralState : int32_t {
    unknown = 0,
    connected = 1,
    disconnected = 2,
    failedToConnect = 3,
};

// The eight pairs (0, 0) to (7, 7).
const std::map<int, PeripheralState>& peripheralStateTable();

// The state of a platform integer, or none when the integer is not in the table.
std::optional<PeripheralState> peripheralStateFrom(int value);

}  // namespace firmware_updater
