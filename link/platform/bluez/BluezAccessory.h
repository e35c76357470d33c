#pragma once

#include "link/platform/ClassicAccessory.h"

#include <QVariantMap>

#include <optional>

namespace kuldar {

// Which BlueZ devices count as classic accessories: those paired with the system that offer the
// serial port profile, through which the robot protocol runs over RFCOMM.
class BluezAccessory {
public:
    static constexpr const char* kRobotProtocol = "com.velmont.robotprotocol";
    static constexpr const char* kSerialPortUuid = "00001101-0000-1000-8000-00805F9B34FB";

    // deviceProperties: the properties of a BlueZ org.bluez.Device1 object.
    static std::optional<ClassicAccessory> from(const QVariantMap& deviceProperties);
};

}  // namespace kuldar
