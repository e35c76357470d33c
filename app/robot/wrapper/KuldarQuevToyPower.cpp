// Sleep, liveness and the queries the robot manager runs on a newly connected robot: versions,
// identity, pending updates, battery, persistent options and power notifications. The answers
// reach the listeners, never the caller.
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/system/KDRSystemModeCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"

namespace kuldar {

namespace {

// The first generation's sleep: wake at once (a nap), or never by itself.
constexpr std::uint64_t kNapInterval = 0;
// The largest 16-bit value (0xFFFF), passed as the interval of the same command that a nap uses.
constexpr std::uint64_t kDeepSleepInterval = 65535;
// Passed as the number of seconds to wait before deep sleep, so zero means no delay.
constexpr std::uint8_t kDeepSleepAtOnce = 0;
// The first generation's options the application relies on; their meaning is the firmware's.
constexpr std::uint32_t kPersistentOptions = 0x111;

}  // namespace

void KuldarQuevToy::sleep(const UnsupportedCallback& unsupported)
{
    // The power command is tried first, and a toy that takes it never sees the core one. The
    // callback is left to the second attempt, so it concerns only toys that have neither.
    if (gate::send<KDRPowerSleep>(toy_, [](const auto& command, uint8_t target) { command.sleepWithTarget(target); }))
        return;
    gate::sendOr<KDRCoreSleep>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.sleepWithInterval(kNapInterval, target);
    });
}

void KuldarQuevToy::deepSleep(const UnsupportedCallback& unsupported)
{
    if (gate::send<KDRPowerEnterDeepSleep>(toy_, [](const auto& command, uint8_t target) {
            command.enterDeepSleepWithSecondsUntilDeepSleep(kDeepSleepAtOnce, target);
        }))
        return;
    gate::sendOr<KDRCoreSleep>(unsupported, toy_, [](const auto& command, uint8_t target) {
        // The fallback is the same command as in sleep; the interval alone separates a nap (0)
        // from deep sleep (65535).
        command.sleepWithInterval(kDeepSleepInterval, target);
    });
}

// Three attempts in a fixed order, each one returning as soon as it was sent, so at most one ping
// goes out per call. The callback is reached only after all three have failed.
void KuldarQuevToy::ping(const UnsupportedCallback& unsupported)
{
    if (gate::send<KDRCorePing>(toy_, [](const auto& command, uint8_t target) { command.pingWithTarget(target); }))
        return;
    if (gate::send<KDRApiAndShellPing>(toy_, [](const auto& command, uint8_t target) { command.pingWithData({}, target); }))
        return;
    // Asks for the same command as the attempt before, but this form of the gate supplies no
    // target, so the wrapper names its own primary one. The empty braces are a ping without data.
    if (gate::sendWithTarget<KDRApiAndShellPing>(toy_, [this](const auto& command) {
            command.pingWithData({}, gate::cutTo8(primaryTargetId()));
        }))
        return;
    gate::unsupported(unsupported);
}

void KuldarQuevToy::getPendingUpdateFlags(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRFirmwareGetPendingUpdateFlags>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.getPendingUpdateFlagsWithTarget(target);
    });
}

void KuldarQuevToy::getMainAppVersion(const UnsupportedCallback& unsupported)
{
    // The core command is asked for first; the system command is tried only on a toy without it.
    if (gate::send<KDRCoreGetVersions>(toy_, [](const auto& command, uint8_t target) {
            command.getVersionsWithTarget(target);
        }))
        return;
    if (gate::send<KDRSystemInfoGetMainAppVersion>(toy_, [](const auto& command, uint8_t target) {
            command.getMainAppVersionWithTarget(target);
        }))
        return;
    // Same question as just above, now addressed by the wrapper itself to its primary target, for
    // toys that the plain send did not reach.
    if (gate::sendWithTarget<KDRSystemInfoGetMainAppVersion>(toy_, [this](const auto& command) {
            command.getMainAppVersionWithTarget(gate::cutTo8(primaryTargetId()));
        }))
        return;
    gate::unsupported(unsupported);
}

void KuldarQuevToy::getSecondaryAppVersion(const UnsupportedCallback& unsupported)
{
    // A command made for the secondary application is preferred when the toy has one.
    if (gate::send<KDRSystemInfoGetSecondaryMainAppVersion>(toy_, [](const auto& command, uint8_t target) {
            command.getSecondaryMainAppVersionWithTarget(target);
        }))
        return;
    // Without that command, the main application's query is used and sent to the secondary target
    // instead. The target is all that distinguishes it from the last attempt in getMainAppVersion.
    if (gate::sendWithTarget<KDRSystemInfoGetMainAppVersion>(toy_, [this](const auto& command) {
            command.getMainAppVersionWithTarget(gate::cutTo8(secondaryTargetId()));
        }))
        return;
    gate::unsupported(unsupported);
}

void KuldarQuevToy::getStatsId(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRSystemInfoGetStatsId>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.getStatsIdWithTarget(target);
    });
}

// Takes no callback and drops the result of send, so a toy without the command is passed over
// silently. The manufacturing date below is treated the same way.
void KuldarQuevToy::getBoardRevision()
{
    gate::send<KDRSystemInfoGetBoardRevision>(toy_, [](const auto& command, uint8_t target) {
        command.getBoardRevisionWithTarget(target);
    });
}

void KuldarQuevToy::getManufacturingDate()
{
    gate::send<KDRSystemInfoGetManufacturingDate>(toy_, [](const auto& command, uint8_t target) {
        command.getManufacturingDateWithTarget(target);
    });
}

// The Zuno leaves its desk-toy mode first, whatever follows.
void KuldarQuevToy::setPersistentOptions(const UnsupportedCallback& unsupported)
{
    // The result is ignored on purpose of the flow: a toy without this mode simply goes on to the
    // next step, and one that has it still gets its options afterwards.
    gate::send<KDRSystemModeEnableDesktoyMode>(toy_, [](const auto& command, uint8_t target) {
        command.enableDesktoyModeWithIsEnabled(false, target);
    });
    // The flags value 0x111 has bits 0, 4 and 8 set, and it is sent as a whole rather than merged
    // with what the robot already holds.
    if (gate::send<KDRKuldarSetPersistentOptions>(toy_, [](const auto& command, uint8_t target) {
            command.setPersistentOptionsWithFlags(kPersistentOptions, target);
        }))
        return;
    // Toys without persistent options get the gyro notification switched on instead, and only a
    // toy that lacks this as well leads to the callback.
    gate::sendOr<KDRSensorEnableGyroMaxNotify>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.enableGyroMaxNotifyWithIsEnabled(true, target);
    });
}

// The robots that report a voltage say first whether they charge (the Kest) or how full they are.
void KuldarQuevToy::getBatteryInfo(const UnsupportedCallback& unsupported)
{
    if (gate::send<KDRCoreGetPowerState>(toy_, [](const auto& command, uint8_t target) {
            command.getPowerStateWithTarget(target);
        }))
        return;
    // Support for the voltage query is tested without sending it, because the charge or battery
    // state has to be asked for first. Using send as the test would put the voltage in front.
    if (toyConformsTo<KDRPowerGetBatteryVoltage>(toy_.get())) {
        // The charger state is preferred, and the battery state is asked for only when that could
        // not be sent. Neither result holds back the voltage query, so such a toy gets up to two
        // questions in one call.
        if (!gate::send<KDRPowerGetChargerState>(toy_, [](const auto& command, uint8_t target) {
                command.getChargerStateWithTarget(target);
            })) {
            gate::send<KDRPowerGetBatteryState>(toy_, [](const auto& command, uint8_t target) {
                command.getBatteryStateWithTarget(target);
            });
        }
        gate::send<KDRPowerGetBatteryVoltage>(toy_, [](const auto& command, uint8_t target) {
            command.getBatteryVoltageWithTarget(target);
        });
        return;
    }
    // Reached only by toys with neither a power state nor a voltage query; the callback is left to
    // this last attempt.
    gate::sendOr<KDRPowerGetBatteryPercentage>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.getBatteryPercentageWithTarget(target);
    });
}

void KuldarQuevToy::setPowerNotifications(bool on, const UnsupportedCallback& unsupported)
{
    // The first notification the toy supports is the one switched, and the rest are not tried.
    // Since the order is the same for on and off, switching off reaches the same notification that
    // was switched on.
    if (gate::send<KDRCoreEnableBatteryStateChangedNotify>(toy_, [on](const auto& command, uint8_t target) {
            command.enableBatteryStateChangedNotifyWithIsEnabled(on, target);
        }))
        return;
    if (gate::send<KDRPowerEnableBatteryStateChangedNotify>(toy_, [on](const auto& command, uint8_t target) {
            command.enableBatteryStateChangedNotifyWithIsEnabled(on, target);
        }))
        return;
    // Last choice, for toys that report changes of the charger but not of the battery. The flag is
    // captured by value, as in the attempts above.
    gate::sendOr<KDRPowerEnableChargerStateChangedNotify>(unsupported, toy_, [on](const auto& command, uint8_t target) {
        command.enableChargerStateChangedNotifyWithIsEnabled(on, target);
    });
}

}  // namespace kuldar
