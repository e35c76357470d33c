#pragma once

#include "app/robot/FirmwareManager.h"

namespace kuldar {

// The application's firmware manager until the firmware check is built: it knows no firmware
// files, so every robot's firmware counts as current. The first check says so in the log.
class NoUpdateFirmwareManager : public FirmwareManager {
public:
    QFuture<int> checkForUpdates() override;
    QVariantMap analyticsDictionary() const override { return {}; }

private:
    bool told_ = false;
};

}  // namespace kuldar
