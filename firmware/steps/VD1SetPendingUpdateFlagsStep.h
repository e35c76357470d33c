#pragma once

// Tells a newer robot which of its processors have an update pending (the firmware device's
// command 0x1D/0x0C, the flags as four bytes, most significant first; 1 Nordic, 2 ST), then
// disconnects it. A robot found in its bootloader is not told: with the Nordic flag set that is
// where the update goes next (success without a write); without it the robot cannot take an ST
// update from there (-301 after a disconnect request).
//
// The step first reads the application-information characteristic, then switches notifications
// of the API characteristic on, writes the command with response and waits for its answer; the
// answer asks the robot to disconnect, and the disconnection ends the step with success. The
// step succeeds only once the flags command was answered: a time-out or a disconnection before
// that is a failure. Failures, all fatal: -301 as above, -400 the robot refused the flags
// command, -401 time-out (5 s), -402 robot unknown or not connected, -403 robot disconnected
// before the answer, -404 the API characteristic went missing.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class VD1SetPendingUpdateFlagsStep : public Step {
public:
    static constexpr uint32_t nordicPending = 1;

    // The sequence number is not used: the command takes a fresh one when it is sent.
    VD1SetPendingUpdateFlagsStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                 uint32_t flags, uint8_t sequenceNumber, std::shared_ptr<kuldar::ApiProcessor> processor);
    ~VD1SetPendingUpdateFlagsStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void readApplicationInfo();
    void writePendingFlags();
    void onInfoDiscovered(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onInfoUpdated(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onCommandDiscovered(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onOptionsChanged(Peripheral&, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void onCommandUpdated(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void inBootloader(Peripheral& peripheral);
    void sendFlags(Peripheral& peripheral);
    // Remembers the peripheral whose events the step now listens to.
    Peripheral& listenTo(const std::shared_ptr<Peripheral>& peripheral);
    void failWith(int32_t code);
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    uint32_t flags_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    bool answered_ = false;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
