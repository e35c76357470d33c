#pragma once

#include <cstdint>

namespace kuldar {

// Payload of BtLeConnection::CharacteristicOptionsUpdated: the notification setting of this
// characteristic changed (or the platform refused to change it; both are reported alike).
struct CharacteristicOptionsUpdatedEventArgs {
    uint32_t characteristicHash = 0;
};

}  // namespace kuldar
