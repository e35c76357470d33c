#pragma once

#include "sdk/core/KDRToyType.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The discovery record of one advertising robot. Two records stand for the same robot when their
// names are equal, whatever their signal strength or identifier say.
class KDRDiscoveryInfo {
public:
    // The string is the core's discovery string, needed to connect the robot; a record made
    // without one (by hand, in tests) can describe a robot but not connect it.
    KDRDiscoveryInfo(std::string name, KDRToyType type, std::string identifier, int8_t rssi,
                     std::string string = {})
        : string_(std::move(string)), name_(std::move(name)), type_(type), identifier_(std::move(identifier)),
          rssi_(rssi)
    {
    }

    // Asks the running core for the fields of a discovery string it reported; none, with a
    // warning, when the core cannot read one of them. Called on the main queue.
    static std::optional<KDRDiscoveryInfo> initWithDiscoveryString(const std::string& discoveryString);

    // Opaque to the toy layer: only the core reads it.
    const std::string& string() const { return string_; }
    const std::string& name() const { return name_; }
    KDRToyType type() const { return type_; }
    // The Bluetooth address for the classic ball robot.
    const std::string& identifier() const { return identifier_; }
    int8_t rssi() const { return rssi_; }

    bool operator==(const KDRDiscoveryInfo& other) const { return name_ == other.name_; }

private:
    std::string string_;
    std::string name_;
    KDRToyType type_;
    std::string identifier_;
    int8_t rssi_;
};

template <>
struct std::hash<KDRDiscoveryInfo> {
    std::size_t operator()(const KDRDiscoveryInfo& info) const noexcept { return std::hash<std::string>{}(info.name()); }
};
