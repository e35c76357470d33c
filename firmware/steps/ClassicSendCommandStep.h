#pragma once

// Sends one command to the classic robot with the given hardware address over its session and
// waits for the answer with the command's sequence number. The robot's bytes go through the
// strategy's packet codec. All failures are fatal: -402 robot unknown or lost, -403 robot not
// connected, -400 the robot answered this command (same device and command id) with an error,
// -401 no answer within 15 s.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/ClassicBTManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class ClassicSendCommandStep : public Step {
public:
    // Manager and codec outlive the step. The address is kept upper-cased, as the platform
    // reports addresses.
    ClassicSendCommandStep(ClassicBTManager* classicManager, const std::string& address,
                           kuldar::ApiProcessor* processor, uint8_t deviceId, uint8_t commandId,
                           uint8_t sequenceNumber, Bytes data);
    ~ClassicSendCommandStep() override;

    void perform() override;
    std::string name() const override;
    void handleTimeout() override;

    // The command as the strategy queued it.
    uint8_t deviceId() const { return deviceId_; }
    uint8_t commandId() const { return commandId_; }
    uint8_t sequenceNumber() const { return sequenceNumber_; }
    const Bytes& data() const { return data_; }

private:
    void onPeripheralDisconnected(ClassicBTManager&, const ClassicBTManager::PeripheralEventArgs& args);
    void onReceivedData(ClassicPeripheral&, const ClassicPeripheral::ReceivedDataEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void failWith(int32_t code);
    void cleanup();

    ClassicBTManager* classicManager_;
    std::string address_;
    kuldar::ApiProcessor* processor_;
    uint8_t deviceId_;
    uint8_t commandId_;
    uint8_t sequenceNumber_;
    Bytes data_;
    std::weak_ptr<ClassicPeripheral> subscribed_;
};

}  // namespace firmware_updater
