/*
 * Relays the reports of a firmware update job to the manager's matching handler, one call for one
 * call and on the thread that made it. The listener keeps no state of its own, so what a report
 * means is decided in the manager.
 */
#include "app/robot/RobotFirmwareListener.h"

#include "app/robot/RobotManager.h"
#include "firmware/toy/KDRFirmwareMessageReceived.h"

namespace kuldar {

namespace {

class Listener final : public KDRFirmwareMessageReceived {
public:
    explicit Listener(RobotManager& manager) : manager_(manager) {}

    void success() override { manager_.firmwareUpdaterSucceeded(); }
    void failedWithReason(int32_t reason) override { manager_.firmwareUpdaterFailed(reason); }
    void cancelled() override { manager_.firmwareUpdaterCancelled(); }
    void progressMade(float progress) override { manager_.firmwareUpdaterProgressMade(progress); }
    void bluetoothStateChanged(bool on) override { manager_.firmwareUpdaterBluetoothStateChanged(on); }

private:
    // Not owned: the manager must outlive every call made on the listener.
    RobotManager& manager_;
};

}  // namespace

std::shared_ptr<KDRFirmwareMessageReceived> makeRobotFirmwareListener(RobotManager& manager) {
    return std::make_shared<Listener>(manager);
}

}  // namespace kuldar
