// The listener interfaces of the toy layer are many small classes; this unit alone includes
// their headers, so that the robot manager's own header stays light.
#include "app/robot/RobotResponseListener.h"

#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/io/KDRAnimationUploadQueue.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/core/KDRSensorReceived.h"

namespace kuldar {

namespace {

using Failure = std::optional<KDRError>;

// The field of a payload that arrived, or none.
template <class Args, class Read>
auto fieldOf(const std::shared_ptr<const Args>& args, Read read) -> std::optional<decltype(read(*args))> {
    // A null payload becomes an empty optional before read runs, so the lambdas can dereference
    // their argument freely. An arrived value of 0 or false stays distinct from none: update flags
    // of 0 reach the manager as a filled optional holding 0, while a failed answer without payload
    // reaches it as nullopt.
    if (!args) return std::nullopt;
    return read(*args);
}

// Works for any payload with major, minor and revision fields, which lets the main version's
// answer and the secondary version's notice share it although their argument types are unrelated.
// A payload lacking one of the three fields fails to compile rather than at run time.
template <class Args>
std::optional<FirmwareManager::Version> versionOf(const std::shared_ptr<const Args>& args) {
    // All three numbers go into the version, unlike the first-generation path, where the manager
    // fills in 0 as the third.
    return fieldOf(args, [](const Args& a) { return FirmwareManager::Version(a.major, a.minor, a.revision); });
}

// Some interfaces of the two robot generations (sleep, the enabled battery notices) share one
// callback: one override answers both.
class Listener final : public KuldarQuevToyListener,
                       // Validation.
                       public KDRFirmwareGetPendingUpdateFlagsResponseReceived,
                       public KDRCoreGetVersionsResponseReceived,
                       public KDRSystemInfoGetMainAppVersionResponseReceived,
                       public KDRSystemInfoGetSecondaryMainAppVersionNotifyAsyncReceived,
                       public KDRSystemInfoGetSecondaryMainAppVersionResponseReceived,
                       // Queries and battery.
                       public KDRCoreEnableBatteryStateChangedNotifyResponseReceived,
                       public KDRPowerEnableBatteryStateChangedNotifyResponseReceived,
                       public KDRPowerEnableChargerStateChangedNotifyResponseReceived,
                       public KDRCoreGetPowerStateResponseReceived,
                       public KDRPowerGetBatteryVoltageResponseReceived,
                       public KDRPowerGetBatteryPercentageResponseReceived,
                       public KDRPowerGetBatteryStateResponseReceived,
                       public KDRPowerGetChargerStateResponseReceived,
                       public KDRPowerChargerStateChangedNotifyAsyncReceived,
                       public KDRAsyncBatteryStateChangedNotifyAsyncReceived,
                       public KDRPowerBatteryStateChangedNotifyAsyncReceived,
                       public KDRKuldarSetPersistentOptionsResponseReceived,
                       public KDRSensorEnableGyroMaxNotifyResponseReceived,
                       public KDRSystemInfoGetStatsIdResponseReceived,
                       public KDRSystemInfoGetBoardRevisionResponseReceived,
                       public KDRSystemInfoGetManufacturingDateResponseReceived,
                       public KDRSystemInfoGetMacAddressResponseReceived,
                       // Sleep.
                       public KDRAsyncWillSleepNotifyAsyncReceived,
                       public KDRPowerWillSleepNotifyAsyncReceived,
                       public KDRAsyncDidSleepNotifyAsyncReceived,
                       public KDRPowerDidSleepNotifyAsyncReceived,
                       public KDRCoreSleepResponseReceived,
                       public KDRPowerSleepResponseReceived,
                       // Commands of screens.
                       public KDRIoSetAudioVolumeResponseReceived,
                       public KDRIoPlayAudioFileAsyncReceived,
                       public KDRSensorMagnetometerNorthYawNotifyAsyncReceived,
                       public KDRDriveResetYawResponseReceived,
                       public KDRKuldarSetHeadingResponseReceived,
                       public KDRDriveDriveWithHeadingResponseReceived,
                       // The running program's notices, drive ends and sensor packets.
                       public KDRAsyncCollisionDetectedNotifyAsyncReceived,
                       public KDRSensorCollisionDetectedNotifyAsyncReceived,
                       public KDRSensorSensitivityBasedCollisionDetectedNotifyAsyncReceived,
                       public KDRAsyncGyroMaxNotifyAsyncReceived,
                       public KDRSensorGyroMaxNotifyAsyncReceived,
                       public KDRAnimatronicPlayAnimationCompleteNotifyAsyncReceived,
                       public KDRSensorRobotToRobotInfraredMessageReceivedNotifyAsyncReceived,
                       public KDRIoSetCompressedFramePlayerTextScrollingNotifyAsyncReceived,
                       public KDRSensorReceived,
                       public KDRDriveReachedEndDriveToDistanceAsyncAsyncReceived,
                       public KDRDriveReachedEndDriveForTimeAsyncAsyncReceived,
                       public KDRDriveGetActiveControlSystemIdResponseReceived,
                       public KDRSensorConfigureSensitivityBasedCollisionDetectionResponseReceived,
                       // LED-matrix animations saved to the robot.
                       public KDRAnimationSetSavedResponse,
                       public KDRAnimationFrameSavedResponse,
                       // The rover's protections.
                       public KDRPowerEfuseFaultOccurredNotifyAsyncReceived,
                       public KDRPowerGetEfuseFaultStatusResponseReceived,
                       public KDRSensorGetMotorThermalProtectionStatusResponseReceived,
                       public KDRSensorMotorThermalProtectionStatusNotifyAsyncReceived,
                       public KDRDriveMotorFaultNotifyAsyncReceived,
                       public KDRDriveGetMotorFaultStateResponseReceived,
                       public KDRDriveMotorStallNotifyAsyncReceived {
public:
    explicit Listener(RobotManager& manager) : manager_(manager) {}

    void getPendingUpdateFlagsResponseReceivedWithArgs(
        const std::shared_ptr<const KDRFirmwareGetPendingUpdateFlagsResponseArgs>& args, const Failure& error,
        uint8_t) override {
        // First answer of the validation sequence. Flags of 0 make the manager ask for the main
        // version, any other value starts a forced firmware update, and an error disconnects. With
        // neither flags nor error the manager does nothing, so the none must be kept apart from 0.
        // The cast gives the manager one fixed width whatever the payload's field is.
        manager_.pendingUpdateFlagsReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.updateFlags); }), error);
    }
    void getVersionsResponseReceivedWithArgs(const std::shared_ptr<const KDRCoreGetVersionsResponseArgs>& args,
                                             const Failure& error, uint8_t) override {
        // The model number and the version travel together because the manager judges the model
        // first. Model 2 fires onNotSupported and its version is never stored; model 3 with
        // version 4 and 2 is stored as Version(4, 2, 0) and fires onValidated.
        manager_.versionsReceived(fieldOf(args,
                                          [](const auto& a) {
                                              // The values are matched by position, model number
                                              // first, then major and minor. Swapping two of them
                                              // could still compile, yet would make the manager
                                              // test the wrong number for an unsupported model.
                                              return RobotManager::FirstGenerationVersions{
                                                  a.modelNumber, a.mainAppVersionMajor, a.mainAppVersionMinor};
                                          }),
                                  error);
    }
    void getMainAppVersionResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetMainAppVersionResponseArgs>& args, const Failure& error,
        uint8_t source) override {
        // The one callback here that passes its source on. On a robot with two targets the manager
        // needs it to tell the processors apart: an answer from the primary sets the main version
        // and leads to the question for the secondary, one from the secondary ends validation, and
        // one from elsewhere is dropped.
        manager_.mainAppVersionReceived(versionOf(args), error, source);
    }
    void getSecondaryMainAppVersionNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetSecondaryMainAppVersionNotifyAsyncArgs>& args, const Failure& error,
        uint8_t) override {
        // Carries the secondary version itself; the manager stores it and fires onValidated. It
        // arrives apart from the plain response to the same question, which has no version in it.
        manager_.secondaryMainAppVersionNoticed(versionOf(args), error);
    }
    void getSecondaryMainAppVersionResponseReceivedWithError(const Failure& error, uint8_t) override {
        // This response holds just an error or its absence. The manager ignores success, since the
        // version comes with the notice, and acts on code 2 alone: the robot does not know the
        // question, so it is validated with a default secondary version. Dropping this call would
        // leave such a robot waiting in validation.
        manager_.secondaryMainAppVersionAnswered(error);
    }

    void enableBatteryStateChangedNotifyResponseReceivedWithError(const Failure&, uint8_t) override {
        // The error is left out on purpose of the call: a robot that refuses the notices still
        // moves on to the battery query. The manager checks that it is querying, so an answer
        // arriving in another state has no effect.
        manager_.powerNotificationsEnabled();
    }
    void enableChargerStateChangedNotifyResponseReceivedWithError(const Failure&, uint8_t) override {
        // Treated exactly like the battery answer above, so either of the two answers can carry
        // the query chain forward.
        manager_.powerNotificationsEnabled();
    }
    void getPowerStateResponseReceivedWithArgs(const std::shared_ptr<const KDRCoreGetPowerStateResponseArgs>& args,
                                               const Failure& error, uint8_t) override {
        // State and voltage come in one first-generation answer and are handed over as one record,
        // so the manager never sees one without the other. The second generation reports them
        // through separate callbacks below.
        manager_.powerStateReceived(
            fieldOf(args, [](const auto& a) { return RobotManager::PowerState{a.state, a.voltage}; }), error);
    }
    void getBatteryVoltageResponseReceivedWithArgs(
        const std::shared_ptr<const KDRPowerGetBatteryVoltageResponseArgs>& args, const Failure& error, uint8_t) override {
        // The voltage is converted to double here, which keeps the payload's own numeric type out
        // of the manager's interface.
        manager_.batteryVoltageReceived(fieldOf(args, [](const auto& a) { return static_cast<double>(a.voltage); }),
                                        error);
    }
    void getBatteryPercentageResponseReceivedWithArgs(
        const std::shared_ptr<const KDRPowerGetBatteryPercentageResponseArgs>& args, const Failure& error,
        uint8_t) override {
        // Widened to an unsigned 64-bit number without any range check, so a percentage above 100
        // would be passed on as it came.
        manager_.batteryPercentageReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.percentage); }), error);
    }
    void getBatteryStateResponseReceivedWithArgs(const std::shared_ptr<const KDRPowerGetBatteryStateResponseArgs>& args,
                                                 const Failure& error, uint8_t) override {
        // The state keeps the payload's own type, and the error goes along so that a failed query
        // can be told from an answer without payload.
        manager_.batteryStateReceived(fieldOf(args, [](const auto& a) { return a.state; }), error);
    }
    void getChargerStateResponseReceivedWithArgs(const std::shared_ptr<const KDRPowerGetChargerStateResponseArgs>& args,
                                                 const Failure& error, uint8_t) override {
        // The answer to a question and the unasked notice below carry the same field but go to
        // different manager methods, so the manager can treat a reply it waits for differently
        // from a change it is told of.
        manager_.chargerStateReceived(fieldOf(args, [](const auto& a) { return a.chargerState; }), error);
    }
    void chargerStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRPowerChargerStateChangedNotifyAsyncArgs>& args, const Failure& error,
        uint8_t) override {
        // Unlike the two battery notices below, this one forwards its error as well.
        manager_.chargerStateNoticed(fieldOf(args, [](const auto& a) { return a.chargerState; }), error);
    }
    void batteryStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRAsyncBatteryStateChangedNotifyAsyncArgs>& args, const Failure&, uint8_t) override {
        // The overload is picked by the payload type alone, as both generations use the same
        // callback name. The error is dropped, so a failed notice shows up in the manager at most
        // as a missing state.
        manager_.firstGenerationBatteryNoticed(fieldOf(args, [](const auto& a) { return a.powerState; }));
    }
    void batteryStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRPowerBatteryStateChangedNotifyAsyncArgs>& args, const Failure&, uint8_t) override {
        // Second-generation counterpart of the overload above. The two power states go to separate
        // manager methods and must not be crossed.
        manager_.secondGenerationBatteryNoticed(fieldOf(args, [](const auto& a) { return a.powerState; }));
    }
    void setPersistentOptionsResponseReceivedWithError(const Failure& error, uint8_t) override {
        // A step of the query chain: success makes the manager ask for the statistics id, an error
        // disconnects the robot.
        manager_.persistentOptionsAnswered(error);
    }
    void enableGyroMaxNotifyResponseReceivedWithError(const Failure& error, uint8_t) override {
        // Enabling the gyro notice counts as the same step of the chain as setting persistent
        // options, so its answer also leads on to the statistics id, and its failure also
        // disconnects.
        manager_.persistentOptionsAnswered(error);
    }
    void getStatsIdResponseReceivedWithArgs(const std::shared_ptr<const KDRSystemInfoGetStatsIdResponseArgs>& args,
                                            const Failure& error, uint8_t) override {
        // Last answer of the query chain. Without an error the manager fires onQueried if its
        // state allows that event, and it stores the id whenever one arrived. An error disconnects
        // only while onQueried could still fire.
        manager_.statsIdReceived(fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.statsId); }),
                                 error);
    }
    void getBoardRevisionResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetBoardRevisionResponseArgs>& args, const Failure& error,
        uint8_t) override {
        // Asked for once the robot is ready. The manager passes the error through the same check
        // as the statistics id, then stores the revision if there is one.
        manager_.boardRevisionReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.revision); }), error);
    }
    void getManufacturingDateResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetManufacturingDateResponseArgs>& args, const Failure& error,
        uint8_t) override {
        // The date is passed on unchecked; the manager drops it on an error or when year, month or
        // day is 0. A payload of 2019, 3, 7 becomes the text 2019/3/7, without padding.
        manager_.manufacturingDateReceived(fieldOf(args,
                                                   [](const auto& a) {
                                                       // Position decides the meaning here, year, month,
                                                       // day, and the manager formats them in that order.
                                                       return RobotManager::ManufacturingDate{a.year, a.month, a.day};
                                                   }),
                                           error);
    }
    void getMacAddressResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetMacAddressResponseArgs>& args, const Failure& error,
        uint8_t) override {
        // Stays empty unless a text really arrived. The generic field helper does not fit, because
        // the field can itself be absent and would end up as an optional within an optional.
        std::optional<QString> address;
        // Two checks are needed before the dereference: the payload may be null, and a payload
        // that arrived may still hold no address.
        if (args && args->macAddress) address = QString::fromStdString(*args->macAddress);
        // Called even without an address, so that the manager still sees the error. It ignores an
        // address shorter than 3 characters and puts a longer one into upper-case pairs.
        manager_.macAddressReceived(address, error);
    }

    void willSleepNotifyAsyncReceivedWithError(const Failure&, uint8_t) override { manager_.willSleepNoticed(); }
    void didSleepNotifyAsyncReceivedWithError(const Failure&, uint8_t) override { manager_.didSleepNoticed(); }
    void sleepResponseReceivedWithError(const Failure&, uint8_t) override { manager_.sleepAnswered(); }

    void setAudioVolumeResponseReceivedWithError(const Failure&, uint8_t) override { manager_.audioVolumeAnswered(); }
    void playAudioFileAsyncReceivedWithArgs(const std::shared_ptr<const KDRIoPlayAudioFileAsyncArgs>& args,
                                            const Failure&, uint8_t) override {
        // The starting sector is what the manager gets to tell which file was played. The error is
        // not forwarded; a missing payload arrives as none.
        manager_.audioFilePlayed(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.startingSector); }));
    }
    void magnetometerNorthYawNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorMagnetometerNorthYawNotifyAsyncArgs>& args, const Failure&,
        uint8_t) override {
        // Converted to a signed 64-bit number with no normalising of the angle, so the manager
        // receives the direction just as the robot gave it.
        manager_.magnetometerNorthYawNoticed(
            fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.yawDirection); }));
    }
    void resetYawResponseReceivedWithError(const Failure&, uint8_t) override { manager_.headingReset(); }
    void setHeadingResponseReceivedWithError(const Failure& error, uint8_t) override { manager_.headingAnswered(error); }
    void driveWithHeadingResponseReceivedWithError(const Failure& error, uint8_t) override {
        // A drive command with a heading is answered like a plain change of heading, error
        // included, so both commands end in one manager method.
        manager_.headingAnswered(error);
    }

    void collisionDetectedNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRAsyncCollisionDetectedNotifyAsyncArgs>&,
                                                      const Failure&, uint8_t) override {
        // Three collision notices, told apart by payload type or name, end in the same
        // argument-free call. Their payloads are ignored, so the manager learns that a collision
        // happened but no details of it.
        manager_.collisionNoticed();
    }
    void collisionDetectedNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRSensorCollisionDetectedNotifyAsyncArgs>&,
                                                      const Failure&, uint8_t) override {
        manager_.collisionNoticed();
    }
    void sensitivityBasedCollisionDetectedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorSensitivityBasedCollisionDetectedNotifyAsyncArgs>&, const Failure&,
        uint8_t) override {
        manager_.collisionNoticed();
    }
    void gyroMaxNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRAsyncGyroMaxNotifyAsyncArgs>&, const Failure&,
                                            uint8_t) override {
        // Both generations' gyro notices lead to one manager call; the parameter type is what
        // keeps the two overrides distinct.
        manager_.gyroMaxNoticed();
    }
    void gyroMaxNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRSensorGyroMaxNotifyAsyncArgs>&, const Failure&,
                                            uint8_t) override {
        manager_.gyroMaxNoticed();
    }
    void playAnimationCompleteNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRAnimatronicPlayAnimationCompleteNotifyAsyncArgs>&, const Failure&, uint8_t) override {
        manager_.playAnimationCompleteNoticed();
    }
    void robotToRobotInfraredMessageReceivedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorRobotToRobotInfraredMessageReceivedNotifyAsyncArgs>& args, const Failure&,
        uint8_t) override {
        // A notice without payload is still forwarded, as none, so the manager must not assume a
        // code is there.
        manager_.infraredMessageNoticed(fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.infraredCode); }));
    }
    void setCompressedFramePlayerTextScrollingNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRIoSetCompressedFramePlayerTextScrollingNotifyAsyncArgs>&, const Failure&,
        uint8_t) override {
        manager_.matrixTextScrollingNoticed();
    }
    void sensorDataReceived(const KDRSensorReadings& readings) override { manager_.sensorDataReceived(readings); }
    void reachedEndDriveToDistanceAsyncAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRDriveReachedEndDriveToDistanceAsyncAsyncArgs>&, const Failure&, uint8_t) override {
        // The ends of a drive by distance and of a drive by time are merged, so the manager cannot
        // tell from this call which kind finished.
        manager_.driveEndReached();
    }
    void reachedEndDriveForTimeAsyncAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRDriveReachedEndDriveForTimeAsyncAsyncArgs>&, const Failure&, uint8_t) override {
        manager_.driveEndReached();
    }
    void getActiveControlSystemIdResponseReceivedWithArgs(
        const std::shared_ptr<const KDRDriveGetActiveControlSystemIdResponseArgs>& args, const Failure&,
        uint8_t) override {
        // The controller id is passed in the payload's own type. The error is dropped, which makes
        // a failed query look like an answer without an id.
        manager_.activeControlSystemReceived(fieldOf(args, [](const auto& a) { return a.controllerId; }));
    }
    void configureSensitivityBasedCollisionDetectionResponseReceivedWithError(const Failure& error, uint8_t) override {
        // The error is forwarded here, unlike in the collision notices themselves, so the manager
        // can tell whether the robot accepted the configuration.
        manager_.sensitivityBasedCollisionDetectionConfigured(error);
    }
    void animationSetSavedWithError(const Failure& error) override { manager_.animationSetSaved(error); }
    void animationFrameSavedForIndex(uint16_t frameIndex, const Failure& error) override {
        // The index ties success or failure to a single frame; the outcome for the whole set comes
        // through the separate callback above.
        manager_.animationFrameSaved(frameIndex, error);
    }
    void efuseFaultOccurredNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRPowerEfuseFaultOccurredNotifyAsyncArgs>&, const Failure&, uint8_t) override {
        // A bare signal that a fault occurred. Whether one is present at a given moment comes with
        // the status answer below.
        manager_.efuseFaultNoticed();
    }
    void getEfuseFaultStatusResponseReceivedWithArgs(
        const std::shared_ptr<const KDRPowerGetEfuseFaultStatusResponseArgs>& args, const Failure&, uint8_t) override {
        // The comparison turns the numeric field into a flag, so any nonzero value counts as a
        // fault. None means the status is unknown and must not be read as no fault.
        manager_.efuseStatusReceived(fieldOf(args, [](const auto& a) { return a.isFaultPresent != 0; }));
    }
    void getMotorThermalProtectionStatusResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSensorGetMotorThermalProtectionStatusResponseArgs>& args, const Failure&,
        uint8_t) override {
        thermal(args);
    }
    void motorThermalProtectionStatusNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorMotorThermalProtectionStatusNotifyAsyncArgs>& args, const Failure&,
        uint8_t) override {
        thermal(args);
    }
    void motorFaultNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRDriveMotorFaultNotifyAsyncArgs>& args,
                                               const Failure&, uint8_t) override {
        // The notice and the queried state below hold the same flag but reach different manager
        // methods. A filled optional holding false says there is no fault, so the manager has to
        // look at the value and not merely at its presence.
        manager_.motorFaultNoticed(fieldOf(args, [](const auto& a) { return a.isFault; }));
    }
    void getMotorFaultStateResponseReceivedWithArgs(
        const std::shared_ptr<const KDRDriveGetMotorFaultStateResponseArgs>& args, const Failure&, uint8_t) override {
        manager_.motorFaultStateReceived(fieldOf(args, [](const auto& a) { return a.isFault; }));
    }
    void motorStallNotifyAsyncReceivedWithArgs(const std::shared_ptr<const KDRDriveMotorStallNotifyAsyncArgs>& args,
                                               const Failure&, uint8_t) override {
        // As with the faults, a filled false is a report in its own right and differs from none.
        manager_.motorStallNoticed(fieldOf(args, [](const auto& a) { return a.isTriggered; }));
    }

private:
    // The answer and the notice carry the same record.
    template <class Args>
    void thermal(const std::shared_ptr<const Args>& args) {
        // Nothing is reported without a payload, unlike the callbacks that pass on none: the
        // manager's method takes four plain values and has no way to express a missing record.
        if (!args) return;
        // Both statuses come first, then both temperatures, left before right in each pair.
        // Grouping them by motor instead would mix a status with a temperature.
        manager_.motorThermalStateReceived(args->leftMotorStatus, args->rightMotorStatus, args->leftMotorTemperature,
                                           args->rightMotorTemperature);
    }

    RobotManager& manager_;
};

}  // namespace

// The listener class is local to this unit, so this function is how other code obtains one. The
// caller shares ownership of the listener, but the listener merely refers to the manager; the
// manager must therefore outlive every call the toy layer makes on it.
std::shared_ptr<KuldarQuevToyListener> makeRobotResponseListener(RobotManager& manager) {
    // The manager is passed as an lvalue and bound to the reference member, so no copy of it is
    // made. The shared pointer converts to the base interface but still destroys the full listener
    // when its last owner lets go.
    return std::make_shared<Listener>(manager);
}

}  // namespace kuldar
