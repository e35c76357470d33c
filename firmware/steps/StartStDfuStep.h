#pragma once

// Sends the command that starts a newer robot's ST update (the strategies send the firmware
// device's 0x1D/0x06 through it) in one write with response, and waits for the answer with the
// same device and command ids. A robot that answers busy (error 8) is waited for: it tells when
// it is ready with its "waiting for an update" message (0x1D/0x0E), on which the same packet is
// sent again. The answers come through the codec from the same characteristic.
//
// Failures, all fatal: -400 the robot answered the command with an error other than busy, -401
// no answer within a minute, -402 robot unknown or disconnected, -403 characteristic missing,
// or robot not connected when the packet is sent.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class StartStDfuStep : public Step {
public:
    // The sequence number is not used: the packet takes a fresh one when it is built.
    StartStDfuStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                   std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t deviceId,
                   uint8_t commandId, uint8_t sequenceNumber, Bytes payload);
    ~StartStDfuStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void sendPacket();
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void failure(int32_t code);
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    uint8_t deviceId_;
    uint8_t commandId_;
    Bytes payload_;
    Bytes packet_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
