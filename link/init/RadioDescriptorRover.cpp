/*
 * Resolves the API characteristic from a one-entry table and answers 0 for the DFU information and
 * anti-DoS queries. Responses reuse the command lookup, and a UUID is found from its hash in the
 * same table.
 */
#include "link/init/RadioDescriptorRover.h"

#include "link/init/RadioDescriptorTable.h"

namespace kuldar {

namespace {

const RadioDescriptorTable& table() { return RadioDescriptorTable::rover(); }

}  // namespace

uint32_t RadioDescriptorRover::apiCommandCharacteristic() const {
    return discoveredHash(table().uuidForRole(CharacteristicRole::ApiCommand));
}

uint32_t RadioDescriptorRover::apiResponseCharacteristic() const { return apiCommandCharacteristic(); }

uint32_t RadioDescriptorRover::dfuInfoCharacteristic() const { return 0; }

uint32_t RadioDescriptorRover::antiDosCharacteristic() const { return 0; }

uint32_t RadioDescriptorRover::characteristicForRole(CharacteristicRole role) const {
    // Other roles return 0 here and never reach the table; ApiResponse is looked up as ApiCommand,
    // the only entry.
    if (role != CharacteristicRole::ApiCommand && role != CharacteristicRole::ApiResponse) return 0;
    return table().hashForRole(CharacteristicRole::ApiCommand);
}

std::string RadioDescriptorRover::uuidForCharacteristic(uint32_t hash) const {
    return table().uuidForHash(hash);
}

}  // namespace kuldar
