#pragma once

// The API and shell device (0x10) of the version 2 robots: ping, the API protocol version, the
// robot's shell and console, and the device and command ids it supports. Ping data and the id
// lists are handed to listeners exactly as the robot sent them.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Payload classes.

struct KDRApiAndShellPingResponseArgs {
    std::vector<uint8_t> data;
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRApiAndShellPingResponseArgs&) const = default;
};

struct KDRApiAndShellGetApiProtocolVersionResponseArgs {
    uint8_t majorVersion;
    uint8_t minorVersion;
    using Layout = KDRLayout<KDRWire::u8, KDRWire::u8>;
    bool operator==(const KDRApiAndShellGetApiProtocolVersionResponseArgs&) const = default;
};

// Absent when the robot's text is not UTF-8; the message is delivered all the same.
struct KDRApiAndShellSendStringToConsoleAsyncArgs {
    std::optional<std::string> consoleString;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRApiAndShellSendStringToConsoleAsyncArgs&) const = default;
};

struct KDRApiAndShellGetSupportedDidsResponseArgs {
    std::vector<uint8_t> dids;
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRApiAndShellGetSupportedDidsResponseArgs&) const = default;
};

struct KDRApiAndShellGetSupportedCidsResponseArgs {
    std::vector<uint8_t> cids;
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRApiAndShellGetSupportedCidsResponseArgs&) const = default;
};

// Commands, by id. Ping data is cut to 16 bytes; the shell's command line goes out
// zero-terminated.

KDR_API_COMMAND_WITH_REQUEST(ApiAndShell, Ping, ping, 0, Response, Args, pingWithData,
                             (const std::vector<uint8_t>& data), .u8s(data, 16))

KDR_API_COMMAND(ApiAndShell, GetApiProtocolVersion, getApiProtocolVersion, 1, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(ApiAndShell, SendCommandToShell, sendCommandToShell, 2, Response, NoArgs,
                             sendCommandToShellWithShellCommandString, (const std::string& shellCommandString),
                             .text(shellCommandString))

// What the robot writes to its console by itself.
KDR_API_COMMAND(ApiAndShell, SendStringToConsole, sendStringToConsole, 3, Async, Args)

KDR_API_COMMAND(ApiAndShell, GetSupportedDids, getSupportedDids, 5, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(ApiAndShell, GetSupportedCids, getSupportedCids, 6, Response, Args,
                             getSupportedCidsWithDid, (uint8_t did), .u8(did))
