/*
 * Records which characteristics the platform has reported on a link and picks the descriptor class
 * for a toy type. The map runs from hash to the reported UUID text and can be searched either way;
 * each access to it holds the mutex.
 */
#include "link/init/RadioDescriptor.h"

#include "link/init/RadioDescriptorGX.h"
#include "link/init/RadioDescriptorKuldarLirk.h"
#include "link/init/RadioDescriptorKuldarQVX.h"
#include "link/init/RadioDescriptorKuldarZuno.h"
#include "link/init/RadioDescriptorM4.h"
#include "link/init/RadioDescriptorRuxel.h"
#include "link/init/RadioDescriptorTROV.h"
#include "link/init/RadioDescriptorTX4.h"
#include "link/init/RadioDescriptorTX5D.h"
#include "link/init/RadioDescriptorVTR.h"

#include <algorithm>
#include <cctype>

namespace kuldar {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter since toupper is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

uint32_t RadioDescriptor::shellCharacteristic() const { return 0; }

void RadioDescriptor::clearCharacteristics() {
    std::lock_guard lock(mutex_);
    discovered_.clear();
}

void RadioDescriptor::addCharacteristic(uint32_t hash, const std::string& uuid) {
    std::lock_guard lock(mutex_);
    discovered_[hash] = uuid;
}

// Takes no lock itself: discoveredUuid() locks the same non-recursive mutex. A hash recorded with
// an empty text counts as not discovered.
bool RadioDescriptor::isDiscovered(uint32_t hash) const { return !discoveredUuid(hash).empty(); }

std::string RadioDescriptor::discoveredUuid(uint32_t hash) const {
    std::lock_guard lock(mutex_);
    const auto found = discovered_.find(hash);
    // Returned as a copy, so it stays usable once the lock is gone and the map changes.
    return found == discovered_.end() ? std::string() : found->second;
}

uint32_t RadioDescriptor::discoveredHash(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    // The map iterates in ascending hash order, so the first match is the lowest hash.
    for (const auto& [hash, text] : discovered_)
        if (equalIgnoringCase(text, uuid)) return hash;
    return 0;
}

std::shared_ptr<RadioDescriptor> RadioDescriptor::forToyType(int32_t toyType) {
    switch (toyType) {
    case 1: return std::make_shared<RadioDescriptorTX4>();
    case 2: return std::make_shared<RadioDescriptorGX>();
    case 3: return std::make_shared<RadioDescriptorVTR>();
    case 4: return std::make_shared<RadioDescriptorRuxel>();
    case 5: return std::make_shared<RadioDescriptorTROV>();
    case 6:
    case 10: return std::make_shared<RadioDescriptorM4>();
    // Callers must expect null for this type.
    case 7: return nullptr;
    case 8: return std::make_shared<RadioDescriptorTX5D>();
    case 15: return std::make_shared<RadioDescriptorKuldarQVX>();
    case 16: return std::make_shared<RadioDescriptorKuldarLirk>();
    // Takes every number not listed, such as 9 or a negative one.
    default: return std::make_shared<RadioDescriptorKuldarZuno>();
    }
}

}  // namespace kuldar
