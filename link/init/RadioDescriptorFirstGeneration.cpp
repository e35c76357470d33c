/*
 * Answers role queries for the first-generation models in two ways. The per-role getters take the
 * role's UUID from table() and look it up among the discovered characteristics, while
 * characteristicForRole() and uuidForCharacteristic() consult the table alone.
 */
#include "link/init/RadioDescriptorFirstGeneration.h"

namespace kuldar {

uint32_t RadioDescriptorFirstGeneration::discoveredForRole(CharacteristicRole role) const {
    return discoveredHash(table().uuidForRole(role));
}

uint32_t RadioDescriptorFirstGeneration::apiCommandCharacteristic() const {
    return discoveredForRole(CharacteristicRole::ApiCommand);
}

uint32_t RadioDescriptorFirstGeneration::apiResponseCharacteristic() const {
    return discoveredForRole(CharacteristicRole::ApiResponse);
}

// Stays 0 whatever has been discovered, so it cannot serve as a sign of readiness.
uint32_t RadioDescriptorFirstGeneration::dfuInfoCharacteristic() const { return 0; }

uint32_t RadioDescriptorFirstGeneration::antiDosCharacteristic() const {
    return discoveredForRole(CharacteristicRole::AntiDos);
}

uint32_t RadioDescriptorFirstGeneration::characteristicForRole(CharacteristicRole role) const {
    return table().hashForRole(role);
}

std::string RadioDescriptorFirstGeneration::uuidForCharacteristic(uint32_t hash) const {
    return table().uuidForHash(hash);
}

}  // namespace kuldar
