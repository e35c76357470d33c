#pragma once

#include "sdk/core/KDRToyType.h"

#include <cstdint>
#include <string>
#include <utility>

// The discovery record of one advertising robot. Two records stand for the same robot when their
// names are equal, whatever their signal strength or identifier say.
class KDRDiscoveryInfo {
public:
    KDRDiscoveryInfo(std::string name, KDRToyType type, std::string identifier, int8_t rssi)
        : name_(std::move(name)), type_(type), identifier_(std::move(identifier)), rssi_(rssi)
    {
    }

    const std::string& name() const { return name_; }
    KDRToyType type() const { return type_; }
    // The Bluetooth address for the classic ball robot.
    const std::string& identifier() const { return identifier_; }
    int8_t rssi() const { return rssi_; }

    bool operator==(const KDRDiscoveryInfo& other) const { return name_ == other.name_; }

private:
    std::string name_;
    KDRToyType type_;
    std::string identifier_;
    int8_t rssi_;
};
