#pragma once

#include <QFuture>
#include <QVariantMap>

namespace kuldar {

// What robot management asks of the firmware subsystem's manager: whether the connected robot's
// firmware needs an update. The firmware subsystem implements it; tests give a fake.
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

    virtual ~FirmwareManager() = default;

    // Compares the robot's firmware with the firmware on offer; the future gives one of
    // CheckResult, later. While checking the manager may set the robot manager's
    // hasOptionalFirmwareUpdate.
    virtual QFuture<int> checkForUpdates() = 0;
    // Analytics properties of the last check: the versions compared and whether an update exists.
    virtual QVariantMap analyticsDictionary() const = 0;
};

}  // namespace kuldar
