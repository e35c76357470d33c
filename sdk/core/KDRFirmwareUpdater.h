#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// How the firmware engine updates a robot, chosen from the robot's name.
enum KDRFirmwareUpdaterType : uint32_t {
    KDRFirmwareUpdaterTypeV1Robot = 0,
    KDRFirmwareUpdaterTypeVtr = 1,
    KDRFirmwareUpdaterTypeJW = 2,
    KDRFirmwareUpdaterTypeK4 = 3,
    KDRFirmwareUpdaterTypeP7 = 4,
    KDRFirmwareUpdaterTypeZuno = 5,
    KDRFirmwareUpdaterTypeClassic = 6,
    KDRFirmwareUpdaterTypeKest = 7,
    KDRFirmwareUpdaterTypePulsetaps = 8,
    KDRFirmwareUpdaterTypeQVX = 9,
    KDRFirmwareUpdaterTypeLirk = 10,
};

// The firmware update job of one robot; every toy makes its own when it is created. So far it
// knows its robot and how that robot is updated; running an update comes with the firmware
// engine's bridge.
class KDRFirmwareUpdater {
public:
    // The job for the named robot, its type taken from the name; none (and the error "No robot
    // name") when the name is absent or empty.
    static std::shared_ptr<KDRFirmwareUpdater> initWithRobotName(const std::optional<std::string>& name);
    // The job for the classic ball robot, reached by its Bluetooth address; none when either is
    // absent or empty.
    static std::shared_ptr<KDRFirmwareUpdater> initWithRobotName(const std::optional<std::string>& name,
                                                                 const std::optional<std::string>& macAddress);

    // The text before the first "-" of the name picks the type; anything unknown is a version-1 robot.
    static KDRFirmwareUpdaterType firmwareUpdaterTypeFromName(const std::string& name);

    KDRFirmwareUpdater(const KDRFirmwareUpdater&) = delete;
    KDRFirmwareUpdater& operator=(const KDRFirmwareUpdater&) = delete;

    const std::string& robotName() const { return robotName_; }
    // Only the classic ball robot's job has one.
    const std::optional<std::string>& macAddress() const { return macAddress_; }
    KDRFirmwareUpdaterType type() const { return type_; }

private:
    KDRFirmwareUpdater(std::string robotName, std::optional<std::string> macAddress, KDRFirmwareUpdaterType type);

    std::string robotName_;
    std::optional<std::string> macAddress_;
    KDRFirmwareUpdaterType type_;
};
