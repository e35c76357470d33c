/*
 * Holds the fixed UUID lists and translates between role, UUID text and hash by scanning entries
 * from the front, so the first match wins. Hashes are not stored but computed on each lookup with
 * Bthp_characteristicHash. Each list is a function-local static, built once on first call, so the
 * returned references stay valid until the program's static objects are destroyed.
 */
#include "link/init/RadioDescriptorTable.h"

#include "link/platform/Bthp.h"

namespace kuldar {

using Role = CharacteristicRole;

std::string RadioDescriptorTable::uuidForRole(CharacteristicRole role) const {
    for (const auto& entry : entries)
        if (entry.role == role) return entry.uuid;
    return {};
}

uint32_t RadioDescriptorTable::hashForRole(CharacteristicRole role) const {
    // A role without an entry passes empty text to the hash function.
    return Bthp_characteristicHash(uuidForRole(role).c_str());
}

std::string RadioDescriptorTable::uuidForHash(uint32_t hash) const {
    // Compares hashes rather than text, so the result keeps the letter case written in the table.
    for (const auto& entry : entries)
        if (Bthp_characteristicHash(entry.uuid.c_str()) == hash) return entry.uuid;
    return {};
}

const RadioDescriptorTable& RadioDescriptorTable::firstGeneration() {
    static const RadioDescriptorTable table{{
        {"22bb746f-2bbd-7554-2D72-61646C754B27", Role::AntiDos},
        {"22bb746f-2bb2-7554-2D72-61646C754B27", Role::Aux8},
        {"22bb746f-2bbf-7554-2D72-61646C754B27", Role::Aux6},
        {"22bb746F-2ba1-7554-2D72-61646C754B27", Role::ApiCommand},
        {"22bb746F-2ba6-7554-2D72-61646C754B27", Role::ApiResponse},
        {"22bb746f-2bb0-7554-2D72-61646C754B27", Role::Aux7},
    }};
    return table;
}

const RadioDescriptorTable& RadioDescriptorTable::firstGenerationTrov() {
    static const RadioDescriptorTable table{{
        {"22bb746f-2bbd-7554-2d72-61646c754b27", Role::AntiDos},
        {"22bb746f-2bb2-7554-2d72-61646c754b27", Role::Aux8},
        {"22bb746f-2bbf-7554-2d72-61646c754b27", Role::Aux6},
        {"22bb746F-2ba1-7554-2d72-61646c754b27", Role::ApiCommand},
        {"22bb746F-2ba6-7554-2d72-61646c754b27", Role::ApiResponse},
        {"22bb746f-2bb0-7554-2d72-61646c754b27", Role::Aux7},
    }};
    return table;
}

const RadioDescriptorTable& RadioDescriptorTable::newerFamily() {
    static const RadioDescriptorTable table{{
        {"00010002-574f-4f20-4b75-6c6461722121", Role::ApiCommand},
        {"00010003-574f-4f20-4b75-6c6461722121", Role::Shell},
        {"00020004-574F-4F20-4B75-6C6461722121", Role::DfuInfo},
        {"00020005-574F-4F20-4B75-6C6461722121", Role::AntiDos},
        {"00020002-574F-4F20-4B75-6C6461722121", Role::DfuControl},
    }};
    return table;
}

const RadioDescriptorTable& RadioDescriptorTable::newerFamilyWithoutDfuControl() {
    // Copies the first four entries, ApiCommand to AntiDos, and so drops DfuControl, the fifth.
    // The cut is by position: a change to newerFamily() must keep DfuControl last and the 4 in
    // step with it.
    static const RadioDescriptorTable table{{newerFamily().entries.begin(), newerFamily().entries.begin() + 4}};
    return table;
}

const RadioDescriptorTable& RadioDescriptorTable::rover() {
    static const RadioDescriptorTable table{{{"00010002-574f-4f20-4b75-6c6461722121", Role::ApiCommand}}};
    return table;
}

}  // namespace kuldar
