#pragma once

#include "link/init/CharacteristicRole.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kuldar {

// Which GATT characteristic of one robot model plays which role, and which characteristics the
// platform has reported on the current link. Characteristics are keyed by their characteristic
// hash. Held through shared ownership: the connection keeps it and lends it to the steps.
//
// The discovered map is changed on the main queue only; lookups may also come from a step's
// timer thread, so the map has a lock of its own.
class RadioDescriptor {
public:
    // Services the scanner asks the platform for: the first-generation robot service, the newer
    // family's API service and its DFU service, in that order.
    static constexpr const char* kScanServiceList =
        "22bb746f-2ba0-7554-2d72-61646c754b27,00010001-574f-4f20-4b75-6c6461722121,"
        "00020001-574F-4F20-4B75-6C6461722121";

    virtual ~RadioDescriptor() = default;

    // Each gives the hash under which the model's UUID of that role has been discovered on this
    // link; 0 while it has not been (or when the model has no such characteristic).
    virtual uint32_t apiCommandCharacteristic() const = 0;
    virtual uint32_t shellCharacteristic() const;
    virtual uint32_t apiResponseCharacteristic() const = 0;
    virtual uint32_t dfuInfoCharacteristic() const = 0;
    virtual uint32_t antiDosCharacteristic() const = 0;
    // The hash of the model's UUID for the role, whatever has been discovered; 0 when the model
    // lacks the role.
    virtual uint32_t characteristicForRole(CharacteristicRole role) const = 0;
    // The first UUID text of the model's table with that hash; empty when none has it.
    virtual std::string uuidForCharacteristic(uint32_t hash) const = 0;

    void clearCharacteristics();
    // Records the text as reported under the hash (which the caller computed from the same text);
    // a later call with the same hash replaces it.
    void addCharacteristic(uint32_t hash, const std::string& uuid);
    bool isDiscovered(uint32_t hash) const;
    std::string discoveredUuid(uint32_t hash) const;
    // The lowest hash whose recorded text equals the UUID, ignoring ASCII letter case; 0 when none.
    uint32_t discoveredHash(const std::string& uuid) const;

    // The descriptor of a toy type; none for the classic robot (type 7). Unknown types get the
    // newer family's general descriptor.
    static std::shared_ptr<RadioDescriptor> forToyType(int32_t toyType);

protected:
    RadioDescriptor() = default;

private:
    mutable std::mutex mutex_;
    std::map<uint32_t, std::string> discovered_;
};

}  // namespace kuldar
