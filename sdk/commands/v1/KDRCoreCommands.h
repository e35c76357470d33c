#pragma once

// The core device (0x00) of the version 1 robots: ping, versions, Bluetooth name and information,
// power state, the battery-state message switch, sleep, inactivity time-out, charger state, the
// factory configuration block's CRC and the jump into the bootloader.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Payload classes.

// Eight bytes: record version, model number, one byte in no field, the main application's major
// and minor version, then three bytes that become version texts "high.low" of their two halves
// (0x25 gives "2.5", 0x1C gives "1.12"). Bytes after the eighth are ignored; a shorter payload is
// dropped.
struct KDRCoreGetVersionsResponseArgs {
    uint8_t recordVersion;
    uint8_t modelNumber;
    uint8_t mainAppVersionMajor;
    uint8_t mainAppVersionMinor;
    std::string bootloaderVersion;
    std::string plexBasicVersion;
    std::string overlayVersion;
    static std::shared_ptr<const KDRCoreGetVersionsResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRCoreGetVersionsResponseArgs&) const = default;
};

// A payload of 32 bytes has a 16-byte name field, one of 64 bytes a 48-byte name field; the name is
// the field's UTF-8 text up to its first 0 byte (the whole field when it holds none), the address
// the 12 bytes right after the field as ASCII text. Text that is not valid in its encoding is
// absent. A payload of any other length, the empty one included, gives two empty texts.
struct KDRCoreGetBluetoothInfoResponseArgs {
    std::optional<std::string> name;
    std::optional<std::string> address;
    static constexpr bool deliversEmptyPayload = true;
    static std::shared_ptr<const KDRCoreGetBluetoothInfoResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRCoreGetBluetoothInfoResponseArgs&) const = default;
};

// Eight bytes: one byte in no field, the state, the voltage in hundredths of a volt (u16, given
// here in volts), the number of charges and the time since the last charge (u16 each). A shorter
// payload is dropped.
struct KDRCoreGetPowerStateResponseArgs {
    uint64_t state;
    float voltage;
    uint16_t numberOfCharges;
    uint16_t timeSinceLastCharge;
    static std::shared_ptr<const KDRCoreGetPowerStateResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRCoreGetPowerStateResponseArgs&) const = default;
};

struct KDRCoreGetChargerStateResponseArgs {
    uint64_t state;  // byte 0
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRCoreGetChargerStateResponseArgs&) const = default;
};

struct KDRCoreGetFactoryConfigBlockCrcResponseArgs {
    uint32_t crc;  // bytes 0-3
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRCoreGetFactoryConfigBlockCrcResponseArgs&) const = default;
};

// Commands, by id.

KDR_API_COMMAND(Core, Ping, ping, 1, Response, NoArgs)

KDR_API_COMMAND(Core, GetVersions, getVersions, 2, Response, Args)

// The name's UTF-8 bytes and one 0 byte: no length byte, no limit.
KDR_API_COMMAND_WITH_REQUEST(Core, SetBluetoothName, setBluetoothName, 16, Response, NoArgs,
                             setBluetoothNameWithName, (const std::string& name), .text(name))

KDR_API_COMMAND(Core, GetBluetoothInfo, getBluetoothInfo, 17, Response, Args)

KDR_API_COMMAND(Core, GetPowerState, getPowerState, 32, Response, Args)

// Switches the battery-state message (KDRAsyncBatteryStateChangedNotify) on or off.
KDR_API_COMMAND_WITH_REQUEST(Core, EnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, 33, Response,
                             NoArgs, enableBatteryStateChangedNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

// Five bytes: the interval's low 16 bits, then three 0 bytes that the command always sends.
KDR_API_COMMAND_WITH_REQUEST(Core, Sleep, sleep, 34, Response, NoArgs, sleepWithInterval, (uint64_t interval),
                             .u16(static_cast<uint16_t>(interval & 0xFFFF)).u8(0).u16(0))

KDR_API_COMMAND_WITH_REQUEST(Core, SetInactivityTimeout, setInactivityTimeout, 37, Response, NoArgs,
                             setInactivityTimeoutWithTimeout, (uint16_t timeout), .u16(timeout))

KDR_API_COMMAND(Core, GetChargerState, getChargerState, 38, Response, Args)

KDR_API_COMMAND(Core, GetFactoryConfigBlockCrc, getFactoryConfigBlockCrc, 39, Response, Args)

KDR_API_COMMAND(Core, JumpToBootloader, jumpToBootloader, 48, Response, NoArgs)
