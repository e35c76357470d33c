// The listener interfaces of the toy layer are many small classes; this unit alone includes
// their headers, so that the robot manager's own header stays light.
#include "app/robot/RobotResponseListener.h"

#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"

namespace kuldar {

namespace {

using Failure = std::optional<KDRError>;

// The field of a payload that arrived, or none.
template <class Args, class Read>
auto fieldOf(const std::shared_ptr<const Args>& args, Read read) -> std::optional<decltype(read(*args))> {
    if (!args) return std::nullopt;
    return read(*args);
}

template <class Args>
std::optional<FirmwareManager::Version> versionOf(const std::shared_ptr<const Args>& args) {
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
                       public KDRDriveDriveWithHeadingResponseReceived {
public:
    explicit Listener(RobotManager& manager) : manager_(manager) {}

    void getPendingUpdateFlagsResponseReceivedWithArgs(
        const std::shared_ptr<const KDRFirmwareGetPendingUpdateFlagsResponseArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.pendingUpdateFlagsReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.updateFlags); }), error);
    }
    void getVersionsResponseReceivedWithArgs(const std::shared_ptr<const KDRCoreGetVersionsResponseArgs>& args,
                                             const Failure& error, uint8_t) override {
        manager_.versionsReceived(fieldOf(args,
                                          [](const auto& a) {
                                              return RobotManager::FirstGenerationVersions{
                                                  a.modelNumber, a.mainAppVersionMajor, a.mainAppVersionMinor};
                                          }),
                                  error);
    }
    void getMainAppVersionResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetMainAppVersionResponseArgs>& args, const Failure& error,
        uint8_t source) override {
        manager_.mainAppVersionReceived(versionOf(args), error, source);
    }
    void getSecondaryMainAppVersionNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetSecondaryMainAppVersionNotifyAsyncArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.secondaryMainAppVersionNoticed(versionOf(args), error);
    }
    void getSecondaryMainAppVersionResponseReceivedWithError(const Failure& error, uint8_t) override {
        manager_.secondaryMainAppVersionAnswered(error);
    }

    void enableBatteryStateChangedNotifyResponseReceivedWithError(const Failure&, uint8_t) override {
        manager_.powerNotificationsEnabled();
    }
    void enableChargerStateChangedNotifyResponseReceivedWithError(const Failure&, uint8_t) override {
        manager_.powerNotificationsEnabled();
    }
    void getPowerStateResponseReceivedWithArgs(const std::shared_ptr<const KDRCoreGetPowerStateResponseArgs>& args,
                                               const Failure& error, uint8_t) override {
        manager_.powerStateReceived(
            fieldOf(args, [](const auto& a) { return RobotManager::PowerState{a.state, a.voltage}; }), error);
    }
    void getBatteryVoltageResponseReceivedWithArgs(
        const std::shared_ptr<const KDRPowerGetBatteryVoltageResponseArgs>& args, const Failure& error, uint8_t) override {
        manager_.batteryVoltageReceived(fieldOf(args, [](const auto& a) { return static_cast<double>(a.voltage); }),
                                        error);
    }
    void getBatteryPercentageResponseReceivedWithArgs(
        const std::shared_ptr<const KDRPowerGetBatteryPercentageResponseArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.batteryPercentageReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.percentage); }), error);
    }
    void getBatteryStateResponseReceivedWithArgs(const std::shared_ptr<const KDRPowerGetBatteryStateResponseArgs>& args,
                                                 const Failure& error, uint8_t) override {
        manager_.batteryStateReceived(fieldOf(args, [](const auto& a) { return a.state; }), error);
    }
    void getChargerStateResponseReceivedWithArgs(const std::shared_ptr<const KDRPowerGetChargerStateResponseArgs>& args,
                                                 const Failure& error, uint8_t) override {
        manager_.chargerStateReceived(fieldOf(args, [](const auto& a) { return a.chargerState; }), error);
    }
    void chargerStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRPowerChargerStateChangedNotifyAsyncArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.chargerStateReceived(fieldOf(args, [](const auto& a) { return a.chargerState; }), error);
    }
    void batteryStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRAsyncBatteryStateChangedNotifyAsyncArgs>& args, const Failure&, uint8_t) override {
        manager_.firstGenerationBatteryNoticed(fieldOf(args, [](const auto& a) { return a.powerState; }));
    }
    void batteryStateChangedNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRPowerBatteryStateChangedNotifyAsyncArgs>& args, const Failure&, uint8_t) override {
        manager_.secondGenerationBatteryNoticed(fieldOf(args, [](const auto& a) { return a.powerState; }));
    }
    void setPersistentOptionsResponseReceivedWithError(const Failure& error, uint8_t) override {
        manager_.persistentOptionsAnswered(error);
    }
    void enableGyroMaxNotifyResponseReceivedWithError(const Failure& error, uint8_t) override {
        manager_.persistentOptionsAnswered(error);
    }
    void getStatsIdResponseReceivedWithArgs(const std::shared_ptr<const KDRSystemInfoGetStatsIdResponseArgs>& args,
                                            const Failure& error, uint8_t) override {
        manager_.statsIdReceived(fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.statsId); }),
                                 error);
    }
    void getBoardRevisionResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetBoardRevisionResponseArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.boardRevisionReceived(
            fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.revision); }), error);
    }
    void getManufacturingDateResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetManufacturingDateResponseArgs>& args, const Failure& error,
        uint8_t) override {
        manager_.manufacturingDateReceived(fieldOf(args,
                                                   [](const auto& a) {
                                                       return RobotManager::ManufacturingDate{a.year, a.month, a.day};
                                                   }),
                                           error);
    }
    void getMacAddressResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetMacAddressResponseArgs>& args, const Failure& error,
        uint8_t) override {
        std::optional<QString> address;
        if (args && args->macAddress) address = QString::fromStdString(*args->macAddress);
        manager_.macAddressReceived(address, error);
    }

    void willSleepNotifyAsyncReceivedWithError(const Failure&, uint8_t) override { manager_.willSleepNoticed(); }
    void didSleepNotifyAsyncReceivedWithError(const Failure&, uint8_t) override { manager_.didSleepNoticed(); }
    void sleepResponseReceivedWithError(const Failure&, uint8_t) override { manager_.sleepAnswered(); }

    void setAudioVolumeResponseReceivedWithError(const Failure&, uint8_t) override { manager_.audioVolumeAnswered(); }
    void playAudioFileAsyncReceivedWithArgs(const std::shared_ptr<const KDRIoPlayAudioFileAsyncArgs>& args,
                                            const Failure&, uint8_t) override {
        manager_.audioFilePlayed(
            fieldOf(args, [](const auto& a) { return static_cast<std::uint64_t>(a.startingSector); }));
    }
    void magnetometerNorthYawNotifyAsyncReceivedWithArgs(
        const std::shared_ptr<const KDRSensorMagnetometerNorthYawNotifyAsyncArgs>& args, const Failure&,
        uint8_t) override {
        manager_.magnetometerNorthYawNoticed(
            fieldOf(args, [](const auto& a) { return static_cast<std::int64_t>(a.yawDirection); }));
    }
    void resetYawResponseReceivedWithError(const Failure&, uint8_t) override { manager_.headingReset(); }
    void setHeadingResponseReceivedWithError(const Failure& error, uint8_t) override { manager_.headingAnswered(error); }
    void driveWithHeadingResponseReceivedWithError(const Failure& error, uint8_t) override {
        manager_.headingAnswered(error);
    }

private:
    RobotManager& manager_;
};

}  // namespace

std::shared_ptr<KuldarQuevToyListener> makeRobotResponseListener(RobotManager& manager) {
    return std::make_shared<Listener>(manager);
}

}  // namespace kuldar
