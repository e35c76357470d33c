#pragma once

#include "firmware/app/CMSContentVersion.h"

#include <QFuture>
#include <QVariantMap>

#include <optional>

class KDRToy;

namespace kuldar {

// What robot management asks of the firmware subsystem's manager: whether the connected robot's
// firmware needs an update, and the image files of an update. The firmware subsystem implements
// it; tests give a fake.
//
// Main thread only.
class FirmwareManager {
public:
    // The answers of checkForUpdates.
    enum CheckResult : int {
        FirmwareTooLow = -1,  // an update path reports firmware too old to be updated here
        UpdateNeeded = 0,
        NoUpdate = 1,
    };
    using Version = firmware::CMSContentVersion;

    virtual ~FirmwareManager() = default;

    // The connected robot as validation found it: its model (RobotType) and the versions its
    // main and secondary processors reported.
    virtual void setRobotType(int robotType) = 0;
    virtual void setRobotMainFirmwareVersion(std::optional<Version> version) = 0;
    virtual void setRobotSecondaryFirmwareVersion(std::optional<Version> version) = 0;
    virtual std::optional<Version> robotMainFirmwareVersion() const = 0;
    virtual std::optional<Version> robotSecondaryFirmwareVersion() const = 0;
    // The robot went away: no type, no versions.
    virtual void reset() = 0;

    // Compares the robot's firmware with the firmware on offer; the future gives one of
    // CheckResult, later. A check that fails or takes more than 30 s costs the robot its
    // connection. While checking the manager may set the robot manager's hasOptionalFirmwareUpdate.
    virtual QFuture<int> checkForUpdates() = 0;
    // Analytics properties of the last check: the versions compared and whether an update exists.
    virtual QVariantMap analyticsDictionary() const = 0;
    // Fetches and unpacks the newest firmware files and sets their paths on the robot's update
    // job (its firmwareUpdater); the future finishes once they are set.
    virtual QFuture<void> setupFirmwareUpdaterForRobot(const KDRToy& robot) = 0;
};

}  // namespace kuldar
