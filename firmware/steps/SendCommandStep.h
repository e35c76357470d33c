#pragma once

// Sends one command to the named Bluetooth LE robot over its API characteristic, in one write
// with response, and waits for the answer with the same device id, command id and sequence
// number. The robot's answers arrive as notifications of that robot's characteristics and go
// through the strategy's packet codec. All failures are fatal: -402 robot unknown or lost,
// -403 robot not connected, -404 characteristic missing (nothing is written), -400 the robot
// answered this command with an error, -401 no answer within 5 s.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class SendCommandStep : public Step {
public:
    SendCommandStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                    std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t deviceId,
                    uint8_t commandId, uint8_t sequenceNumber, Bytes data, uint8_t sourceId, uint8_t targetId);
    ~SendCommandStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

    // The number the command goes out with.
    uint8_t sequenceNumber() const { return sequenceNumber_; }

private:
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void failWith(int32_t code);
    void cleanup();
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    uint8_t deviceId_;
    uint8_t commandId_;
    uint8_t sequenceNumber_;
    Bytes data_;
    uint8_t sourceId_;
    uint8_t targetId_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
