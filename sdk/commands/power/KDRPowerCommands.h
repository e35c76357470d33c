/*
 * Turns battery, charger, current-sense and electronic-fuse payloads into typed values and
 * declares the commands that ask for them or announce them. A command declared with Args has a
 * payload struct whose name joins the device, the command, Response or Async, and Args, so a
 * rename must touch both places. Response marks an answer to a request; Async marks a
 * notification. Most payloads describe their bytes through a Layout alias that follows the member
 * order; the voltage in hundredths decodes itself. No state is kept here between commands.
 */
#pragma once

// The power device (0x13) of the version 2 robots: sleep, deep sleep and wake; the battery's
// voltage, state, voltage state with its thresholds and percentage; the charger; the current
// through a current-sense amplifier and the electronic fuses; and the notifications of their
// changes. State values, ids, reading types and thresholds are the robot's and pass unchanged.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <memory>

// Payload classes. A one-byte field declared 64 bits wide holds the byte's value.

// The robot reports hundredths of a volt.
struct KDRPowerGetBatteryVoltageResponseArgs {
    // Runs from 0 to 655.35 in steps of 0.01, since the wire value is an unsigned 16-bit count.
    float voltage;
    // Stands in for the Layout alias of the other payloads, because the member is not the wire
    // value itself: an integer count has to become a scaled float.
    static std::shared_ptr<const KDRPowerGetBatteryVoltageResponseArgs> read(KDRPayloadReader& reader)
    {
        // A count of 823 becomes 8.23. The number means nothing until overran() has been asked,
        // because a short payload is noticed only by that later check.
        const uint16_t hundredths = reader.u16();
        // Has to follow the read it judges. A payload shorter than two bytes gives a null pointer
        // instead of a voltage of zero, so the result must be tested before it is used. Bytes left
        // over after the first two are not looked at here.
        if (reader.overran()) {
            return nullptr;
        }
        // Single precision throughout, so that the value matches the robot's own arithmetic.
        return std::make_shared<const KDRPowerGetBatteryVoltageResponseArgs>(
            KDRPowerGetBatteryVoltageResponseArgs{static_cast<float>(hundredths) / 100.0F});
    }
    // Compares the floats exactly. Equal counts go through the same division and so give equal
    // values; 823 gives the same float as the literal 8.23F, but it does not equal the double
    // 8.23.
    bool operator==(const KDRPowerGetBatteryVoltageResponseArgs&) const = default;
};

// The byte is not checked against a list of known states, so a switch over it needs a default
// branch.
struct KDRPowerGetBatteryStateResponseArgs {
    uint64_t state;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerGetBatteryStateResponseArgs&) const = default;
};

// Has the same one-byte form as the answer to command 4, but the member has another name and the
// type is distinct, so code written for one does not accept the other unchanged.
struct KDRPowerBatteryStateChangedNotifyAsyncArgs {
    uint64_t powerState;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerBatteryStateChangedNotifyAsyncArgs&) const = default;
};

struct KDRPowerGetBatteryPercentageResponseArgs {
    // Not limited to 100: a byte of 120 arrives as 120, so a display that needs a bound must apply
    // its own.
    uint8_t percentage;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerGetBatteryPercentageResponseArgs&) const = default;
};

// Answers command 23 and is a different reading from the state of command 4, although both structs
// have a member called state. Keep the types apart, as the numbers alone do not tell which reading
// they came from.
struct KDRPowerGetBatteryVoltageStateResponseArgs {
    uint64_t state;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerGetBatteryVoltageStateResponseArgs&) const = default;
};

struct KDRPowerBatteryVoltageStateChangeNotifyAsyncArgs {
    uint64_t state;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerBatteryVoltageStateChangeNotifyAsyncArgs&) const = default;
};

struct KDRPowerGetChargerStateResponseArgs {
    uint64_t chargerState;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerGetChargerStateResponseArgs&) const = default;
};

// Shares member name and layout with the answer to command 31, yet the two are unrelated types:
// the defaulted comparison does not work across them, so compare the chargerState members instead.
struct KDRPowerChargerStateChangedNotifyAsyncArgs {
    uint64_t chargerState;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerChargerStateChangedNotifyAsyncArgs&) const = default;
};

// The float is taken from the wire without the scaling that command 3 needs. The answer does not
// repeat the reading type of the request, so the caller has to remember which one it asked for.
struct KDRPowerGetBatteryVoltageInVoltsResponseArgs {
    float voltage;
    using Layout = KDRLayout<KDRWire::f32>;
    bool operator==(const KDRPowerGetBatteryVoltageInVoltsResponseArgs&) const = default;
};

// Twelve bytes: critical at byte 0, low at byte 4, hysteresis at byte 8. As the three have the
// same type, swapping two members would still compile and would mislabel the values. Their
// relative order of size is not checked.
struct KDRPowerGetBatteryVoltageStateThresholdsResponseArgs {
    float criticalThreshold;
    float lowThreshold;
    float hysteresis;
    using Layout = KDRLayout<KDRWire::f32, KDRWire::f32, KDRWire::f32>;
    bool operator==(const KDRPowerGetBatteryVoltageStateThresholdsResponseArgs&) const = default;
};

// Carries no amplifier id, so with requests for several amplifiers the answer must be matched to
// its request by other means than its contents.
struct KDRPowerGetCurrentSenseAmplifierCurrentResponseArgs {
    float amplifierCurrent;
    using Layout = KDRLayout<KDRWire::f32>;
    bool operator==(const KDRPowerGetCurrentSenseAmplifierCurrentResponseArgs&) const = default;
};

// The byte as received, not a boolean.
struct KDRPowerGetEfuseFaultStatusResponseArgs {
    // A byte of 2 stays 2, so comparing with true, which counts as 1, would fail; compare with
    // zero instead.
    uint8_t isFaultPresent;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerGetEfuseFaultStatusResponseArgs&) const = default;
};

struct KDRPowerEfuseFaultOccurredNotifyAsyncArgs {
    // Unlike the answer to command 40, the notification names its fuse. It can be compared with
    // the id given to commands 40 and 42 as long as that id fits a byte: 257 would be sent as 1.
    uint64_t efuseId;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRPowerEfuseFaultOccurredNotifyAsyncArgs&) const = default;
};

// Commands, by id. Reading types, amplifier ids and e-fuse ids are declared 64 bits wide and
// travel as their lowest byte. Commands 5, 27 and 32 switch the notifications 6, 28 and 33; the
// robot sends 25, 26 and 41 by itself.

KDR_API_COMMAND_WITH_REQUEST(Power, EnterDeepSleep, enterDeepSleep, 0, Response, NoArgs,
                             enterDeepSleepWithSecondsUntilDeepSleep, (uint8_t secondsUntilDeepSleep),
                             .u8(secondsUntilDeepSleep))

KDR_API_COMMAND(Power, Sleep, sleep, 1, Response, NoArgs)

KDR_API_COMMAND(Power, GetBatteryVoltage, getBatteryVoltage, 3, Response, Args)

KDR_API_COMMAND(Power, GetBatteryState, getBatteryState, 4, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Power, EnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, 5, Response,
                             NoArgs, enableBatteryStateChangedNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Power, BatteryStateChangedNotify, batteryStateChangedNotify, 6, Async, Args)

KDR_API_COMMAND(Power, ForceBatteryRefresh, forceBatteryRefresh, 12, Response, NoArgs)

KDR_API_COMMAND(Power, Wake, wake, 13, Response, NoArgs)

KDR_API_COMMAND(Power, GetBatteryPercentage, getBatteryPercentage, 16, Response, Args)

KDR_API_COMMAND(Power, GetBatteryVoltageState, getBatteryVoltageState, 23, Response, Args)

KDR_API_COMMAND(Power, WillSleepNotify, willSleepNotify, 25, Async, NoArgs)

KDR_API_COMMAND(Power, DidSleepNotify, didSleepNotify, 26, Async, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Power, EnableBatteryVoltageStateChangeNotify, enableBatteryVoltageStateChangeNotify, 27,
                             Response, NoArgs, enableBatteryVoltageStateChangeNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Power, BatteryVoltageStateChangeNotify, batteryVoltageStateChangeNotify, 28, Async, Args)

KDR_API_COMMAND(Power, GetChargerState, getChargerState, 31, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Power, EnableChargerStateChangedNotify, enableChargerStateChangedNotify, 32, Response,
                             NoArgs, enableChargerStateChangedNotifyWithIsEnabled, (bool isEnabled),
                             .boolean(isEnabled))

KDR_API_COMMAND(Power, ChargerStateChangedNotify, chargerStateChangedNotify, 33, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Power, GetBatteryVoltageInVolts, getBatteryVoltageInVolts, 37, Response, Args,
                             getBatteryVoltageInVoltsWithReadingType, (uint64_t readingType), .u8(readingType))

KDR_API_COMMAND(Power, GetBatteryVoltageStateThresholds, getBatteryVoltageStateThresholds, 38, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Power, GetCurrentSenseAmplifierCurrent, getCurrentSenseAmplifierCurrent, 39, Response,
                             Args, getCurrentSenseAmplifierCurrentWithAmplifierId, (uint64_t amplifierId),
                             .u8(amplifierId))

KDR_API_COMMAND_WITH_REQUEST(Power, GetEfuseFaultStatus, getEfuseFaultStatus, 40, Response, Args,
                             getEfuseFaultStatusWithEfuseId, (uint64_t efuseId), .u8(efuseId))

KDR_API_COMMAND(Power, EfuseFaultOccurredNotify, efuseFaultOccurredNotify, 41, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Power, EnableEfuse, enableEfuse, 42, Response, NoArgs, enableEfuseWithEfuseId,
                             (uint64_t efuseId), .u8(efuseId))
