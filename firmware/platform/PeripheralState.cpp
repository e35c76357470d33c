/*
 * Screens the platform's raw status integers through a table built once, at first use.
 */
#include "firmware/platform/PeripheralState.h"

namespace firmware_updater {

const std::map<int, PeripheralState>& peripheralStateTable()
{
    static const std::map<int, PeripheralState> table = [] {
        std::map<int, PeripheralState> pairs;
        for (int value = 0; value <= 7; ++value) {
            // 4 to 7 have no enumerator, but the enum's fixed int32_t type keeps the cast defined,
            // so 5 passes through as a distinct value.
            pairs.emplace(value, static_cast<PeripheralState>(value));
        }
        return pairs;
    }();
    return table;
}

std::optional<PeripheralState> peripheralStateFrom(int value)
{
    const auto& table = peripheralStateTable();
    const auto found = table.find(value);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace firmware_updater
