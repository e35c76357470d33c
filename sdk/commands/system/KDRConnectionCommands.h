#pragma once

// The connection device (0x19) of the version 2 robots: the names under which a robot shows
// itself over Bluetooth. A name that is not UTF-8 arrives absent, in a payload object that is
// still delivered.
#include "sdk/commands/core/KDRAPICommand.h"

#include <optional>
#include <string>

// Payload classes.

struct KDRConnectionGetBluetoothNameResponseArgs {
    std::optional<std::string> name;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRConnectionGetBluetoothNameResponseArgs&) const = default;
};

struct KDRConnectionGetBluetoothAdvertisingNameResponseArgs {
    std::optional<std::string> name;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRConnectionGetBluetoothAdvertisingNameResponseArgs&) const = default;
};

// Commands, by id. The new name goes out zero-terminated, with no length limit of our own.

KDR_API_COMMAND_WITH_REQUEST(Connection, SetBluetoothName, setBluetoothName, 3, Response, NoArgs,
                             setBluetoothNameWithName, (const std::string& name), .text(name))

KDR_API_COMMAND(Connection, GetBluetoothName, getBluetoothName, 4, Response, Args)

KDR_API_COMMAND(Connection, GetBluetoothAdvertisingName, getBluetoothAdvertisingName, 5, Response, Args)
