#pragma once

#include "link/init/CharacteristicRole.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// One model's fixed list of characteristic UUIDs with their roles, in table order. The letter
// case of a UUID carries no meaning: every comparison and the characteristic hash ignore it.
struct RadioDescriptorTable {
    struct Entry {
        std::string uuid;
        CharacteristicRole role;
    };
    std::vector<Entry> entries;

    // The UUID text of the first entry with the role; empty when no entry has it.
    std::string uuidForRole(CharacteristicRole role) const;
    // The hash of that UUID; 0 when no entry has the role.
    uint32_t hashForRole(CharacteristicRole role) const;
    // The UUID text of the first entry whose hash equals the given one; empty when none does.
    std::string uuidForHash(uint32_t hash) const;

    // The tables of the three radio families, built on first use and never changed.
    static const RadioDescriptorTable& firstGeneration();
    static const RadioDescriptorTable& firstGenerationTrov();  // same entries, lower-case tails
    static const RadioDescriptorTable& newerFamily();          // with DfuControl
    static const RadioDescriptorTable& newerFamilyWithoutDfuControl();
    static const RadioDescriptorTable& rover();
};

}  // namespace kuldar
