#pragma once

// Sends nothing: waits for a packet the robot sends by itself, with the given device id, command
// id and sequence number and, when expected data is given, exactly that data. Packets arrive as
// notifications of the given characteristic and go through the strategy's packet codec. All
// failures are fatal: -402 robot unknown, -403 characteristic missing, -405 the packet carried
// other data, -401 none within the time-out. An error answer of the robot is not a match: the
// step goes on waiting.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class WaitForApiResponseStep : public Step {
public:
    WaitForApiResponseStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                           std::string characteristicUuid, uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber,
                           std::shared_ptr<kuldar::ApiProcessor> processor, Bytes expectedData,
                           std::chrono::seconds timeout);
    ~WaitForApiResponseStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

private:
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void cleanup();
    void unsubscribe();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::string characteristicUuid_;
    uint8_t deviceId_;
    uint8_t commandId_;
    uint8_t sequenceNumber_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    Bytes expectedData_;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
