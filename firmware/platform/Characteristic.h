#pragma once

// One GATT characteristic of a peripheral, owned by it: the texts the platform reported (upper
// case) and the latest value, written by a step before a write or by the platform on an update.
#include "firmware/engine/ByteHelpers.h"

#include <string>
#include <utility>

namespace firmware_updater {

class Characteristic {
public:
    Characteristic(std::string serviceUuid, std::string uuid);
    Characteristic(const Characteristic&) = delete;
    Characteristic& operator=(const Characteristic&) = delete;

    const std::string& serviceUuid() const { return serviceUuid_; }
    const std::string& uuid() const { return uuid_; }
    // Empty until written or updated.
    const Bytes& value() const { return value_; }
    void setValue(Bytes value) { value_ = std::move(value); }

private:
    std::string serviceUuid_;
    std::string uuid_;
    Bytes value_;
};

}  // namespace firmware_updater
