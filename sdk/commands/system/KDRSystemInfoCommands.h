#pragma once

// The system information device (0x11) of the version 2 robots: what a robot is (versions of both
// processors, board, MAC address, statistics id, model, processor name, SKUs, manufacturing date)
// and what state its system is in (boot reason, last error, up time, event log, debug-port lock,
// configuration block, SOS messages). Every number is given as received, with no table of
// meanings; a text that is not UTF-8 arrives absent, in a payload object that is still delivered.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Payload classes.

// Three 16-bit numbers; one distinct class per command that reports a version.
template <uint8_t CommandId>
struct KDRSystemInfoVersionArgs {
    uint16_t major;
    uint16_t minor;
    uint16_t revision;
    using Layout = KDRLayout<KDRWire::u16, KDRWire::u16, KDRWire::u16>;
    bool operator==(const KDRSystemInfoVersionArgs&) const = default;
};

using KDRSystemInfoGetMainAppVersionResponseArgs = KDRSystemInfoVersionArgs<0>;
using KDRSystemInfoGetBootloaderVersionResponseArgs = KDRSystemInfoVersionArgs<1>;
using KDRSystemInfoGetSecondaryMainAppVersionNotifyAsyncArgs = KDRSystemInfoVersionArgs<24>;
using KDRSystemInfoGetSecondaryMcuBootloaderVersionNotifyAsyncArgs = KDRSystemInfoVersionArgs<37>;

struct KDRSystemInfoGetBoardRevisionResponseArgs {
    uint8_t revision;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSystemInfoGetBoardRevisionResponseArgs&) const = default;
};

struct KDRSystemInfoGetMacAddressResponseArgs {
    std::optional<std::string> macAddress;  // the robot's text, not reformatted
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRSystemInfoGetMacAddressResponseArgs&) const = default;
};

struct KDRSystemInfoGetModelNumberResponseArgs {
    uint8_t model;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSystemInfoGetModelNumberResponseArgs&) const = default;
};

struct KDRSystemInfoGetStatsIdResponseArgs {
    uint16_t statsId;
    using Layout = KDRLayout<KDRWire::u16>;
    bool operator==(const KDRSystemInfoGetStatsIdResponseArgs&) const = default;
};

struct KDRSystemInfoGetProcessorNameResponseArgs {
    std::optional<std::string> name;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRSystemInfoGetProcessorNameResponseArgs&) const = default;
};

struct KDRSystemInfoGetBootReasonResponseArgs {
    uint64_t bootReason;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSystemInfoGetBootReasonResponseArgs&) const = default;
};

// The robot's record overlaps itself: both bytes fields are the whole payload, and the line
// number is its first two bytes.
struct KDRSystemInfoGetLastErrorInfoResponseArgs {
    std::vector<uint8_t> fileName;
    uint16_t lineNumber;
    std::vector<uint8_t> data;
    using Layout = KDRLayout<KDRWire::whole, KDRWire::u16, KDRWire::whole>;
    bool operator==(const KDRSystemInfoGetLastErrorInfoResponseArgs&) const = default;
};

struct KDRSystemInfoGetThreeCharacterSkuResponseArgs {
    std::optional<std::string> sku;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRSystemInfoGetThreeCharacterSkuResponseArgs&) const = default;
};

// applicationData is the whole block, the two version words included: its own part starts at byte 8.
struct KDRSystemInfoGetConfigBlockResponseArgs {
    uint32_t metaDataVersion;
    uint32_t configBlockVersion;
    std::vector<uint8_t> applicationData;
    using Layout = KDRLayout<KDRWire::u32, KDRWire::u32, KDRWire::whole>;
    bool operator==(const KDRSystemInfoGetConfigBlockResponseArgs&) const = default;
};

struct KDRSystemInfoGetSwdLockingStatusResponseArgs {
    bool isLocked;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRSystemInfoGetSwdLockingStatusResponseArgs&) const = default;
};

struct KDRSystemInfoGetManufacturingDateResponseArgs {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    using Layout = KDRLayout<KDRWire::u16, KDRWire::u8, KDRWire::u8>;
    bool operator==(const KDRSystemInfoGetManufacturingDateResponseArgs&) const = default;
};

struct KDRSystemInfoGetSkuResponseArgs {
    std::optional<std::string> sku;
    using Layout = KDRLayout<KDRWire::text>;
    bool operator==(const KDRSystemInfoGetSkuResponseArgs&) const = default;
};

struct KDRSystemInfoGetCoreUpTimeInMillisecondsResponseArgs {
    uint64_t upTime;  // milliseconds
    using Layout = KDRLayout<KDRWire::u64>;
    bool operator==(const KDRSystemInfoGetCoreUpTimeInMillisecondsResponseArgs&) const = default;
};

struct KDRSystemInfoGetEventLogStatusResponseArgs {
    uint32_t logCapacity;
    uint32_t numberOfBytesUsed;
    uint32_t numberOfEventsInLog;
    using Layout = KDRLayout<KDRWire::u32, KDRWire::u32, KDRWire::u32>;
    bool operator==(const KDRSystemInfoGetEventLogStatusResponseArgs&) const = default;
};

struct KDRSystemInfoGetEventLogDataResponseArgs {
    std::vector<uint8_t> logData;
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRSystemInfoGetEventLogDataResponseArgs&) const = default;
};

struct KDRSystemInfoSosMessageNotifyAsyncArgs {
    uint64_t sosMessage;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSystemInfoSosMessageNotifyAsyncArgs&) const = default;
};

struct KDRSystemInfoGetSosMessageResponseArgs {
    uint64_t sosMessage;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRSystemInfoGetSosMessageResponseArgs&) const = default;
};

// Commands, by id. The secondary processor's versions come in two steps: the request (23, 36) is
// only acknowledged, and the version follows as the robot's message (24, 37).

KDR_API_COMMAND(SystemInfo, GetMainAppVersion, getMainAppVersion, 0, Response, Args)
KDR_API_COMMAND(SystemInfo, GetBootloaderVersion, getBootloaderVersion, 1, Response, Args)
KDR_API_COMMAND(SystemInfo, GetBoardRevision, getBoardRevision, 3, Response, Args)
KDR_API_COMMAND(SystemInfo, GetMacAddress, getMacAddress, 6, Response, Args)
KDR_API_COMMAND(SystemInfo, GetModelNumber, getModelNumber, 18, Response, Args)
KDR_API_COMMAND(SystemInfo, GetStatsId, getStatsId, 19, Response, Args)
KDR_API_COMMAND(SystemInfo, GetSecondaryMainAppVersion, getSecondaryMainAppVersion, 23, Response, NoArgs)
KDR_API_COMMAND(SystemInfo, GetSecondaryMainAppVersionNotify, getSecondaryMainAppVersionNotify, 24, Async, Args)
KDR_API_COMMAND(SystemInfo, GetProcessorName, getProcessorName, 31, Response, Args)
KDR_API_COMMAND(SystemInfo, GetBootReason, getBootReason, 32, Response, Args)
KDR_API_COMMAND(SystemInfo, GetLastErrorInfo, getLastErrorInfo, 33, Response, Args)
KDR_API_COMMAND(SystemInfo, GetSecondaryMcuBootloaderVersion, getSecondaryMcuBootloaderVersion, 36, Response, NoArgs)
KDR_API_COMMAND(SystemInfo, GetSecondaryMcuBootloaderVersionNotify, getSecondaryMcuBootloaderVersionNotify, 37, Async,
                Args)
KDR_API_COMMAND(SystemInfo, GetThreeCharacterSku, getThreeCharacterSku, 40, Response, Args)
KDR_API_COMMAND(SystemInfo, WriteConfigBlock, writeConfigBlock, 43, Response, NoArgs)
KDR_API_COMMAND(SystemInfo, GetConfigBlock, getConfigBlock, 44, Response, Args)

// The application data is cut to 255 bytes: the payload is 8 to 263 bytes long.
KDR_API_COMMAND_WITH_REQUEST(SystemInfo, SetConfigBlock, setConfigBlock, 45, Response, NoArgs,
                             setConfigBlockWithMetaDataVersion,
                             (uint32_t metaDataVersion, uint32_t configBlockVersion,
                              const std::vector<uint8_t>& applicationData),
                             .u32(metaDataVersion).u32(configBlockVersion).u8s(applicationData, 255))

KDR_API_COMMAND_WITH_REQUEST(SystemInfo, EraseConfigBlock, eraseConfigBlock, 46, Response, NoArgs,
                             eraseConfigBlockWithMagicSafetyNumber, (uint32_t magicSafetyNumber),
                             .u32(magicSafetyNumber))

KDR_API_COMMAND(SystemInfo, GetSwdLockingStatus, getSwdLockingStatus, 48, Response, Args)
KDR_API_COMMAND(SystemInfo, GetManufacturingDate, getManufacturingDate, 51, Response, Args)
KDR_API_COMMAND(SystemInfo, GetSku, getSku, 56, Response, Args)
KDR_API_COMMAND(SystemInfo, GetCoreUpTimeInMilliseconds, getCoreUpTimeInMilliseconds, 57, Response, Args)
KDR_API_COMMAND(SystemInfo, GetEventLogStatus, getEventLogStatus, 58, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(SystemInfo, GetEventLogData, getEventLogData, 59, Response, Args,
                             getEventLogDataWithOffset, (uint32_t offset, uint32_t count), .u32(offset).u32(count))

KDR_API_COMMAND(SystemInfo, ClearEventLog, clearEventLog, 60, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(SystemInfo, EnableSosMessageNotify, enableSosMessageNotify, 61, Response, NoArgs,
                             enableSosMessageNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(SystemInfo, SosMessageNotify, sosMessageNotify, 62, Async, Args)
KDR_API_COMMAND(SystemInfo, GetSosMessage, getSosMessage, 63, Response, Args)
KDR_API_COMMAND(SystemInfo, ClearSosMessage, clearSosMessage, 68, Response, NoArgs)
