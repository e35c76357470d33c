#pragma once

#include "app/robot/FirmwareManager.h"
#include "firmware/app/FirmwareManager.h"

#include <functional>
#include <memory>

namespace kuldar {

// The firmware layer's manager, whose answers come as callbacks, seen through robot
// management's interface of futures.
class FirmwareManagerAdapter : public FirmwareManager {
public:
    // Takes the firmware layer's services; their optional-update flag goes to the handler.
    explicit FirmwareManagerAdapter(firmware::FirmwareManager::Services services);

    // The application's: the bundle's firmware folder, downloads and archives below the user's
    // data folder, the Qt downloader and extractor, and the content-pack service of the active
    // configuration (hosted firmware, when one is configured and reachable).
    static std::unique_ptr<FirmwareManagerAdapter> forApplication();

    // Where the flag "an update exists that the robot may skip" goes: the robot manager's.
    void setOptionalUpdateHandler(std::function<void(bool)> handler) { optionalUpdateHandler_ = std::move(handler); }
    firmware::FirmwareManager& manager() { return *manager_; }

    void setRobotType(int robotType) override { manager_->setRobotType(robotType); }
    void setRobotMainFirmwareVersion(std::optional<Version> version) override { manager_->setRobotMainFirmwareVersion(version); }
    void setRobotSecondaryFirmwareVersion(std::optional<Version> version) override {
        manager_->setRobotSecondaryFirmwareVersion(version);
    }
    std::optional<Version> robotMainFirmwareVersion() const override { return manager_->robotMainFirmwareVersion(); }
    std::optional<Version> robotSecondaryFirmwareVersion() const override { return manager_->robotSecondaryFirmwareVersion(); }
    void reset() override { manager_->reset(); }

    QFuture<int> checkForUpdates() override;
    // The last check's properties under the analytics vocabulary's words; a word the vocabulary
    // lacks is left out.
    QVariantMap analyticsDictionary() const override;
    QFuture<void> setupFirmwareUpdaterForRobot(const KDRToy& robot) override;

private:
    std::function<void(bool)> optionalUpdateHandler_;
    std::unique_ptr<firmware::FirmwareManager> manager_;
};

}  // namespace kuldar
