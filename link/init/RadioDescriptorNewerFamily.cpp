/*
 * Answers role and UUID queries from whichever table the subclass returns by overriding table().
 * The named accessors turn a role into UUID text and pass it to discoveredHash, while
 * characteristicForRole hashes the table entry directly, without that step. Commands and responses
 * share one characteristic.
 */
#include "link/init/RadioDescriptorNewerFamily.h"

namespace kuldar {

uint32_t RadioDescriptorNewerFamily::discoveredForRole(CharacteristicRole role) const {
    return discoveredHash(table().uuidForRole(role));
}

uint32_t RadioDescriptorNewerFamily::apiCommandCharacteristic() const {
    return discoveredForRole(CharacteristicRole::ApiCommand);
}

uint32_t RadioDescriptorNewerFamily::shellCharacteristic() const {
    return discoveredForRole(CharacteristicRole::Shell);
}

uint32_t RadioDescriptorNewerFamily::apiResponseCharacteristic() const {
    // The newer tables have no ApiResponse entry, so asking for that role would look up an empty
    // UUID.
    return discoveredForRole(CharacteristicRole::ApiCommand);
}

uint32_t RadioDescriptorNewerFamily::dfuInfoCharacteristic() const {
    return discoveredForRole(CharacteristicRole::DfuInfo);
}

uint32_t RadioDescriptorNewerFamily::antiDosCharacteristic() const {
    return discoveredForRole(CharacteristicRole::AntiDos);
}

uint32_t RadioDescriptorNewerFamily::characteristicForRole(CharacteristicRole role) const {
    if (role == CharacteristicRole::ApiResponse) role = CharacteristicRole::ApiCommand;
    return table().hashForRole(role);
}

std::string RadioDescriptorNewerFamily::uuidForCharacteristic(uint32_t hash) const {
    return table().uuidForHash(hash);
}

}  // namespace kuldar
