// Registering a listener with every response and notification the connected robot can produce.
// Each row pairs a toy protocol with the listener interface of its command object; the listener is
// registered when it adopts the interface and the toy has the protocol. The rows follow a naming
// rule that the command catalogue keeps: a message the robot sends by itself (...Notify, other
// than the Enable... commands that switch one on) or an asynchronous answer (...Async) pairs with
// <protocol>AsyncReceived, every other command with <protocol>ResponseReceived. The audio-file
// command answers asynchronously; the main-application version offered with the caller's target
// shares the listeners of the plain one.
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyConformance.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"

#include <array>

namespace kuldar {

namespace {

using ListenerPointer = std::shared_ptr<KuldarQuevToyListener>;

// Registering, or undoing a registration.
enum class Change { add, remove };

// One registration: whether it applies to this listener on this toy, and how it is made and
// undone.
struct ResponseRow {
    bool (*applies)(const KuldarQuevToy& wrapper, const KuldarQuevToyListener& listener);
    void (*change)(KDRToy& toy, const ListenerPointer& listener, Change change);
};

// Adds the listener, seen as a Listener, to the holder of a listener set (a command object or a
// control), or removes it.
template <class Listener, class Holder, class Add, class Remove>
void changeListener(Holder& holder, const ListenerPointer& listener, Change change, Add add, Remove remove)
{
    const auto adopted = std::dynamic_pointer_cast<Listener>(listener);
    if (!adopted) return;
    if (change == Change::add) {
        (holder.*add)(adopted);
    } else {
        (holder.*remove)(adopted);
    }
}

// The command object behind a protocol: the command class itself, or the command of a twin with
// the caller's target.
template <class Protocol>
struct CommandOf {
    using type = Protocol;
};
template <class Protocol>
    requires requires { typename Protocol::Command; }
struct CommandOf<Protocol> {
    using type = typename Protocol::Command;
};

template <class Protocol>
constexpr ResponseRow commandRow()
{
    using Command = typename CommandOf<Protocol>::type;
    using Listener = typename Command::Listener;
    return {
        [](const KuldarQuevToy& wrapper, const KuldarQuevToyListener& listener) {
            return wrapper.listener<Listener, Protocol>(listener);
        },
        [](KDRToy& toy, const ListenerPointer& listener, Change change) {
            const auto command =
                std::dynamic_pointer_cast<Command>(toy.commandObject(Command::device, Command::command));
            if (command) {
                changeListener<Listener>(*command, listener, change, &Command::addListener, &Command::removeListener);
            }
        },
    };
}

constexpr ResponseRow sensorDataRow()
{
    return {
        [](const KuldarQuevToy& wrapper, const KuldarQuevToyListener& listener) {
            return wrapper.listener<KDRSensorReceived, KDRToyHasSensorControlProtocol>(listener);
        },
        [](KDRToy& toy, const ListenerPointer& listener, Change change) {
            auto* const sensors = toy.as<KDRToyHasSensorControlProtocol>();
            if (const auto control = sensors ? sensors->getSensorControl() : nullptr) {
                changeListener<KDRSensorReceived>(*control, listener, change,
                                                  &KDRSensorControlProtocol::addSensorDataListener,
                                                  &KDRSensorControlProtocol::removeSensorDataListener);
            }
        },
    };
}

// The animation control's saved responses: the set, then its frames.
constexpr ResponseRow animationControlRow()
{
    return {
        [](const KuldarQuevToy& wrapper, const KuldarQuevToyListener&) {
            return toyConformsTo<KDRToyHasAnimationControlProtocol>(wrapper.toy().get());
        },
        [](KDRToy& toy, const ListenerPointer& listener, Change change) {
            auto* const animations = toy.as<KDRToyHasAnimationControlProtocol>();
            const auto control =
                animations ? std::dynamic_pointer_cast<KDRAnimationControl>(animations->getAnimationControl()) : nullptr;
            if (!control) return;
            changeListener<KDRAnimationSetSavedResponse>(*control, listener, change,
                                                         &KDRAnimationControl::addAnimationSetSavedResponseListener,
                                                         &KDRAnimationControl::removeAnimationSetSavedResponseListener);
            changeListener<KDRAnimationFrameSavedResponse>(
                *control, listener, change, &KDRAnimationControl::addAnimationFrameSavedResponseListener,
                &KDRAnimationControl::removeAnimationFrameSavedResponseListener);
        },
    };
}

// In registration order: 58 rows of the robot's answers and messages (the sensor data counted
// among them), and the animation control after the drive-with-heading row.
constexpr std::array responseRows{
    commandRow<KDRAsyncCollisionDetectedNotify>(),
    commandRow<KDRSensorCollisionDetectedNotify>(),
    commandRow<KDRSensorSensitivityBasedCollisionDetectedNotify>(),
    commandRow<KDRAsyncBatteryStateChangedNotify>(),
    commandRow<KDRPowerBatteryStateChangedNotify>(),
    commandRow<KDRPowerChargerStateChangedNotify>(),
    commandRow<KDRAsyncGyroMaxNotify>(),
    commandRow<KDRSensorGyroMaxNotify>(),
    commandRow<KDRAnimatronicPlayAnimationCompleteNotify>(),
    commandRow<KDRSystemInfoGetSecondaryMainAppVersionNotify>(),
    commandRow<KDRAsyncWillSleepNotify>(),
    commandRow<KDRPowerWillSleepNotify>(),
    commandRow<KDRAsyncDidSleepNotify>(),
    commandRow<KDRPowerDidSleepNotify>(),
    commandRow<KDRSensorRobotToRobotInfraredMessageReceivedNotify>(),
    commandRow<KDRIoSetCompressedFramePlayerTextScrollingNotify>(),
    commandRow<KDRSensorMagnetometerNorthYawNotify>(),
    sensorDataRow(),
    commandRow<KDRPowerEfuseFaultOccurredNotify>(),
    commandRow<KDRSensorMotorThermalProtectionStatusNotify>(),
    commandRow<KDRDriveMotorFaultNotify>(),
    commandRow<KDRDriveMotorStallNotify>(),
    commandRow<KDRDriveReachedEndDriveToDistanceAsync>(),
    commandRow<KDRDriveReachedEndDriveForTimeAsync>(),
    commandRow<KDRCoreGetVersions>(),
    commandRow<KDRSystemInfoGetMainAppVersion>(),
    commandRow<KDRSystemInfoGetMainAppVersionWithTarget>(),
    commandRow<KDRKuldarSetPersistentOptions>(),
    commandRow<KDRSensorEnableGyroMaxNotify>(),
    commandRow<KDRCoreEnableBatteryStateChangedNotify>(),
    commandRow<KDRPowerEnableBatteryStateChangedNotify>(),
    commandRow<KDRPowerEnableChargerStateChangedNotify>(),
    commandRow<KDRCoreGetPowerState>(),
    commandRow<KDRPowerGetBatteryState>(),
    commandRow<KDRPowerGetBatteryPercentage>(),
    commandRow<KDRPowerGetChargerState>(),
    commandRow<KDRPowerGetBatteryVoltage>(),
    commandRow<KDRFirmwareGetPendingUpdateFlags>(),
    commandRow<KDRIoPlayAudioFile>(),
    commandRow<KDRIoSetAudioVolume>(),
    commandRow<KDRCoreSleep>(),
    commandRow<KDRPowerSleep>(),
    commandRow<KDRDriveResetYaw>(),
    commandRow<KDRSystemInfoGetSecondaryMainAppVersion>(),
    commandRow<KDRKuldarSetHeading>(),
    commandRow<KDRDriveDriveWithHeading>(),
    animationControlRow(),
    commandRow<KDRPowerGetEfuseFaultStatus>(),
    commandRow<KDRSensorGetMotorThermalProtectionStatus>(),
    commandRow<KDRDriveGetMotorFaultState>(),
    commandRow<KDRSensorConfigureSensitivityBasedCollisionDetection>(),
    commandRow<KDRSensorEnableColorDetectionNotify>(),
    commandRow<KDRSensorEnableColorDetection>(),
    commandRow<KDRDriveDriveDistanceAtYawNormalized>(),
    commandRow<KDRDriveGetActiveControlSystemId>(),
    commandRow<KDRSystemInfoGetStatsId>(),
    commandRow<KDRSystemInfoGetMacAddress>(),
    commandRow<KDRSystemInfoGetBoardRevision>(),
    commandRow<KDRSystemInfoGetManufacturingDate>(),
};
static_assert(responseRows.size() == 58 + 1, "58 rows and the animation control");

// Removal runs the same tests in the same order as registration, so it undoes exactly that.
void changeResponseListener(const KuldarQuevToy& wrapper, const ListenerPointer& listener, Change change)
{
    const auto& toy = wrapper.toy();
    if (!listener || !toy) return;
    for (const auto& row : responseRows) {
        if (row.applies(wrapper, *listener)) row.change(*toy, listener, change);
    }
}

}  // namespace

void KuldarQuevToy::addResponseListener(const std::shared_ptr<KuldarQuevToyListener>& listener)
{
    changeResponseListener(*this, listener, Change::add);
}

void KuldarQuevToy::removeResponseListener(const std::shared_ptr<KuldarQuevToyListener>& listener)
{
    changeResponseListener(*this, listener, Change::remove);
}

}  // namespace kuldar
