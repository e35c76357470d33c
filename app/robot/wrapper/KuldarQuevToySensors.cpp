// Collision detection, the locator, sensor streaming and colour detection; robot-to-robot
// infrared and the magnetometer of the Kest and the rover; the rover's efuse and motor
// protections.
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/robot/wrapper/RobotSensorRuns.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"

#include <algorithm>
#include <array>
#include <string>

namespace kuldar {

namespace {

// x threshold, x speed, y threshold, y speed, dead time; their meaning is the firmware's.
struct CollisionThresholds {
    std::uint8_t xThreshold;
    std::uint8_t xSpeed;
    std::uint8_t yThreshold;
    std::uint8_t ySpeed;
    std::uint8_t deadTime;
};

// Sent unchanged with the KDRKuldar command, and through thresholdsOf to sensor-command toys whose
// type has no row of its own.
constexpr CollisionThresholds kDefaultThresholds{90, 130, 90, 130, 1};

// The second generation's row is chosen by the toy's type, not by its class.
CollisionThresholds thresholdsOf(const KDRToy& toy)
{
    // Both rows put zero in the speed fields and differ in their thresholds, 80 against 70. A type
    // without a case falls to the default row and is configured with 90, 130, 90, 130, 1.
    switch (toy.type()) {
    case KDRToyTypeZuno: return {80, 0, 80, 0, 1};
    case KDRToyTypeKest: return {70, 0, 70, 0, 1};
    default: return kDefaultThresholds;
    }
}

// Reaches only toys for which both threshold commands in enableCollisionDetection report nothing
// sent.
constexpr std::uint64_t kSensitivity = 1;
constexpr std::uint16_t kSensitivityDeadTime = 1;
constexpr std::uint8_t kLocatorFlags = 0;
// The status query in enableEfuse and the command in resetEfuse share this id, so that both
// address the same efuse.
constexpr std::uint64_t kRoverEfuse = 0;

// The groups programs chart, in this order, of which each robot streams those it has.
constexpr std::array<const char*, 8> kChartedGroups{"accelerometer", "gyroscope", "attitude",       "locator",
                                                    "velocity",      "ambientLight", "imu", "colorDetection"};

std::shared_ptr<KDRSensorControlProtocol> sensorControlOf(const std::shared_ptr<KDRToy>& toy)
{
    // A toy without the protocol gives null here, and the getter's own result is handed on
    // untested, so callers must check what they receive before using it.
    auto* const sensors = gate::controls<KDRToyHasSensorControlProtocol>(toy);
    return sensors ? sensors->getSensorControl() : nullptr;
}

// Bit (channel modulo 32) of a 32-bit mask for each channel, cut to 8 bits: only channels 0 to 7
// remain. The remainder is floored, so that a negative channel names a bit too instead of an
// undefined shift.
std::uint8_t infraredChannelMask(const std::vector<std::int64_t>& channels)
{
    std::uint32_t mask = 0;
    // C++ remainders keep the sign, so adding 32 and taking the remainder again brings the shift
    // into 0 to 31. Channels 1 and 3 give binary 1010, that is 10; -31 names bit 1 and 32 names
    // bit 0; 9 sets a bit that the final cut drops. Duplicates change nothing, and an empty list
    // gives 0.
    for (const auto channel : channels) mask |= std::uint32_t{1} << (((channel % 32) + 32) % 32);
    return static_cast<std::uint8_t>(mask);
}

}  // namespace

void KuldarQuevToy::enableCollisionDetection(const UnsupportedCallback& unsupported)
{
    // Builds the sender for one row of values. The inner lambda copies the row because the
    // argument may be a temporary, as the result of thresholdsOf is. Its command parameter is
    // generic, so the same body serves both threshold protocols, which spell this call alike.
    const auto configure = [](const CollisionThresholds& values) {
        return [values](const auto& command, uint8_t target) {
            command.configureCollisionDetectionWithXThreshold(values.xThreshold, values.xSpeed, values.yThreshold,
                                                              values.ySpeed, values.deadTime, target);
        };
    };
    // Three commands are tried in a fixed order, and the first one reported as sent ends the
    // method, so a toy is configured by one of them only.
    if (gate::send<KDRKuldarConfigureCollisionDetection>(toy_, configure(kDefaultThresholds))) return;
    // The toy is tested before the arguments are evaluated, because thresholdsOf needs a
    // dereferenced toy.
    if (toy_ && gate::send<KDRSensorConfigureCollisionDetection>(toy_, configure(thresholdsOf(*toy_)))) return;
    // Only the last attempt gets the unsupported callback; passing it to an earlier one would
    // report a failure while another command could still serve the toy.
    gate::sendOr<KDRSensorConfigureSensitivityBasedCollisionDetection>(
        unsupported, toy_, [](const auto& command, uint8_t target) {
            command.configureSensitivityBasedCollisionDetectionWithSensitivity(kSensitivity, kSensitivityDeadTime,
                                                                               target);
        });
}

void KuldarQuevToy::enableSensitivityBasedCollisionDetectionNotify()
{
    // The result is dropped and the method takes no callback, so the caller does not learn whether
    // the command went out.
    gate::send<KDRSensorEnableSensitivityBasedCollisionDetectionNotify>(toy_, [](const auto& command, uint8_t target) {
        command.enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled(true, target);
    });
}

void KuldarQuevToy::resetLocator(const UnsupportedCallback& unsupported)
{
    // The locator is reset here by configuring it with zeros throughout. The return on success
    // keeps the second command from following the first.
    if (gate::send<KDRKuldarConfigureLocator>(toy_, [](const auto& command, uint8_t target) {
            command.configureLocatorWithFlag(0, 0, 0, 0, target);
        }))
        return;
    // This command resets without any values, and as the last attempt it carries the callback.
    gate::sendOr<KDRSensorResetLocatorXAndY>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.resetLocatorXAndYWithTarget(target);
    });
}

void KuldarQuevToy::configureLocator(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRSensorSetLocatorFlags>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.setLocatorFlagsWithFlags(kLocatorFlags, target);
    });
}

// A group the control refuses leaves the others streaming; the refusal needs no answer here.
void KuldarQuevToy::startSensors()
{
    // The run is announced before streaming is enabled, so that the first samples fall into the
    // new run rather than being cleared with the old ones. It is announced even when the toy turns
    // out to have no sensor control. The test is needed because calling an empty std::function
    // throws.
    if (const auto& started = RobotSensorRuns::installed().started) started();
    const auto control = sensorControlOf(toy_);
    if (!control) return;
    const auto supported = control->supportedSensorGroupNames();
    std::vector<std::string> groups;
    // Walking the charted list rather than the supported one fixes the order of the result: a
    // robot reporting locator before gyroscope still gets gyroscope, then locator. Supported
    // groups that are not charted are left out.
    for (const char* group : kChartedGroups) {
        if (std::find(supported.begin(), supported.end(), group) != supported.end()) groups.emplace_back(group);
    }
    KDRError ignored;
    // When no charted group is supported, the call is still made, with an empty list.
    control->enableSensors(groups, &ignored);
}

void KuldarQuevToy::stopSensors()
{
    // The reverse of startSensors: streaming is turned off first and the run is closed afterwards.
    // The stopped answer is given even without a sensor control, just as started is, so that
    // starts and stops stay paired.
    if (const auto control = sensorControlOf(toy_)) control->disableAll();
    if (const auto& stopped = RobotSensorRuns::installed().stopped) stopped();
}

void KuldarQuevToy::enableColorDetection(bool on)
{
    // One command serves both directions, with the flag deciding. A caller gets no answer about a
    // toy that lacks it.
    gate::send<KDRSensorEnableColorDetection>(toy_, [on](const auto& command, uint8_t target) {
        command.enableColorDetectionWithIsEnabled(on, target);
    });
}

void KuldarQuevToy::setActiveColorPalette(const std::vector<std::uint8_t>& rgbIndexBytes,
                                         const UnsupportedCallback& unsupported)
{
    // The bytes are passed on as given; their count and layout are not checked here.
    gate::sendOr<KDRIoSetActiveColorPalette>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.setActiveColorPaletteWithRgbIndexBytes(rgbIndexBytes, target);
    });
}

void KuldarQuevToy::sendRobotToRobotInfraredMessage(std::int64_t code, std::int64_t intensity,
                                                    const UnsupportedCallback& unsupported)
{
    // Both values are cut once, ahead of the two attempts, so that either command carries the same
    // bytes. The single intensity fills all four strength arguments.
    const auto infraredCode = gate::cutTo8(code);
    const auto strength = gate::cutTo8(intensity);
    // The robot-to-robot command is preferred; the general infrared command below, with the same
    // payload, is tried only when this one was not sent.
    if (gate::send<KDRSensorSendRobotToRobotInfraredMessage>(toy_, [&](const auto& command, uint8_t target) {
            command.sendRobotToRobotInfraredMessageWithInfraredCode(infraredCode, strength, strength, strength,
                                                                    strength, target);
        }))
        return;
    gate::sendOr<KDRSensorSendInfraredMessage>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.sendInfraredMessageWithInfraredCode(infraredCode, strength, strength, strength, strength, target);
    });
}

// The rover listens on every channel while its notification is on.
void KuldarQuevToy::listenForRobotToRobotInfraredMessage(const std::vector<std::int64_t>& channels,
                                                         std::int64_t duration, const UnsupportedCallback& unsupported)
{
    // Only this command can limit the listening: the channels go as a bit mask, and the duration
    // is reduced modulo 2 to the 32nd, so -1 would go out as 4294967295.
    if (gate::send<KDRSensorListenForRobotToRobotInfraredMessage>(toy_, [&](const auto& command, uint8_t target) {
            command.listenForRobotToRobotInfraredMessageWithInfraredCode(
                infraredChannelMask(channels), static_cast<std::uint32_t>(duration), target);
        }))
        return;
    // The fallback carries neither channels nor duration, so both arguments are ignored on this
    // path. Nothing in this method turns the notification off again.
    gate::sendOr<KDRSensorEnableRobotInfraredMessageNotify>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.enableRobotInfraredMessageNotifyWithIsEnabled(true, target);
    });
}

void KuldarQuevToy::startRobotToRobotInfraredBroadcasting(std::int64_t farChannel, std::int64_t nearChannel,
                                                          const UnsupportedCallback& unsupported)
{
    // The far code comes before the near code, here as in following and evading. Both are plain
    // integers, so the compiler would not notice them swapped.
    gate::sendOr<KDRSensorStartRobotToRobotInfraredBroadcasting>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.startRobotToRobotInfraredBroadcastingWithFarCode(gate::cutTo8(farChannel),
                                                                     gate::cutTo8(nearChannel), target);
        });
}

void KuldarQuevToy::startRobotToRobotInfraredFollowing(std::int64_t farChannel, std::int64_t nearChannel,
                                                       const UnsupportedCallback& unsupported)
{
    // The channel pair goes through the same 8-bit cut as in broadcasting, so that equal channel
    // numbers on two robots become equal codes.
    gate::sendOr<KDRSensorStartRobotToRobotInfraredFollowing>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.startRobotToRobotInfraredFollowingWithFarCode(gate::cutTo8(farChannel), gate::cutTo8(nearChannel),
                                                                  target);
        });
}

void KuldarQuevToy::startRobotToRobotInfraredEvading(std::int64_t farChannel, std::int64_t nearChannel,
                                                     const UnsupportedCallback& unsupported)
{
    // Evading has its own command and its own stop; starting it here sends no stop for
    // broadcasting or following.
    gate::sendOr<KDRSensorStartRobotToRobotInfraredEvading>(
        unsupported, toy_, [&](const auto& command, uint8_t target) {
            command.startRobotToRobotInfraredEvadingWithFarCode(gate::cutTo8(farChannel), gate::cutTo8(nearChannel),
                                                                target);
        });
}

void KuldarQuevToy::stopRobotToRobotInfraredBroadcasting(const UnsupportedCallback& unsupported)
{
    // Each of the three infrared modes has a separate stop command, so ending broadcasting sends
    // nothing about following or evading.
    gate::sendOr<KDRSensorStopRobotToRobotInfraredBroadcasting>(
        unsupported, toy_,
        [](const auto& command, uint8_t target) { command.stopRobotToRobotInfraredBroadcastingWithTarget(target); });
}

void KuldarQuevToy::stopRobotToRobotInfraredFollowing(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRSensorStopRobotToRobotInfraredFollowing>(
        unsupported, toy_,
        [](const auto& command, uint8_t target) { command.stopRobotToRobotInfraredFollowingWithTarget(target); });
}

void KuldarQuevToy::stopRobotToRobotInfraredEvading(const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRSensorStopRobotToRobotInfraredEvading>(
        unsupported, toy_,
        [](const auto& command, uint8_t target) { command.stopRobotToRobotInfraredEvadingWithTarget(target); });
}

void KuldarQuevToy::magnetometerCalibrateToNorth(const UnsupportedCallback& unsupported)
{
    // The command takes no heading or other value, only the target processor.
    gate::sendOr<KDRSensorMagnetometerCalibrateToNorth>(unsupported, toy_, [](const auto& command, uint8_t target) {
        command.magnetometerCalibrateToNorthWithTarget(target);
    });
}

// One main-queue turn later, so that the commands of the call under way go first. The query goes
// with the wrapper when the wrapper goes first.
void KuldarQuevToy::enableEfuse()
{
    // The lambda holds the wrapper and not the toy, so toy_ is read when the query runs rather
    // than when it is scheduled.
    efuseStatusQuery_.start(MainQueue::Duration::zero(), [this] {
        gate::send<KDRPowerGetEfuseFaultStatus>(toy_, [](const auto& command, uint8_t target) {
            command.getEfuseFaultStatusWithEfuseId(kRoverEfuse, target);
        });
    });
}

void KuldarQuevToy::resetEfuse()
{
    // The event is tracked only when the send reports success, so toys without this command do not
    // count as a reset.
    if (gate::send<KDRPowerEnableEfuse>(toy_, [](const auto& command, uint8_t target) {
            command.enableEfuseWithEfuseId(kRoverEfuse, target);
        })) {
        AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::efuseEnabled));
    }
}

void KuldarQuevToy::enableMotorThermalProtection()
{
    // The notification is requested before the current status, so that a change following the
    // status answer is already covered by it. The first result is not tested: a toy lacking one
    // command is still offered the other.
    gate::send<KDRSensorEnableMotorThermalProtectionStatusNotify>(toy_, [](const auto& command, uint8_t target) {
        command.enableMotorThermalProtectionStatusNotifyWithIsEnabled(true, target);
    });
    gate::send<KDRSensorGetMotorThermalProtectionStatus>(toy_, [](const auto& command, uint8_t target) {
        command.getMotorThermalProtectionStatusWithTarget(target);
    });
}

void KuldarQuevToy::enableMotorFault()
{
    // Same order as for thermal protection: first the notification, then a query for the state
    // that already holds, which need not wait for the next change.
    gate::send<KDRDriveEnableMotorFaultNotify>(toy_, [](const auto& command, uint8_t target) {
        command.enableMotorFaultNotifyWithIsEnabled(true, target);
    });
    gate::send<KDRDriveGetMotorFaultState>(toy_, [](const auto& command, uint8_t target) {
        command.getMotorFaultStateWithTarget(target);
    });
}

void KuldarQuevToy::enableMotorStall()
{
    // Unlike the two protections above, stall detection asks for no current state, so this method
    // requests notifications only.
    gate::send<KDRDriveEnableMotorStallNotify>(toy_, [](const auto& command, uint8_t target) {
        command.enableMotorStallNotifyWithIsEnabled(true, target);
    });
}

}  // namespace kuldar
