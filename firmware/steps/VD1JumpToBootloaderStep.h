#pragma once

// Brings a newer robot into its DFU bootloader: reads which application it runs from its
// application information (runsBootloader), succeeds at once in the bootloader, and otherwise
// asks for notifications on the API characteristic and sends the firmware device's "enter the
// bootloader" command (0x1D/0x05, no data; target 1 in version 2.1 frames) in one write. On the
// command's answer the robot is disconnected; its disconnection ends the step with success. A
// time-out with the robot still connected forces that disconnection instead of failing.
// Characteristics not discovered yet are waited for.
//
// Failures, all fatal: -400 the robot answered any command with an error, -401 time-out without
// a connected robot, -402 robot unknown, or not connected at the start.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace firmware_updater {

class VD1JumpToBootloaderStep : public Step {
public:
    // The sequence number is not used: the command takes a fresh one when it is built.
    VD1JumpToBootloaderStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                            uint8_t sequenceNumber, std::shared_ptr<kuldar::ApiProcessor> processor);
    ~VD1JumpToBootloaderStep() override;

    void perform() override;
    std::string name() const override { return "VD1JumpToBootloaderStep"; }
    void handleTimeout() override;

private:
    void readMode();
    void sendCommandToEnterBootloader();
    void waitForCharacteristic(Peripheral& peripheral, const char* uuid);
    void onDiscoveredCharacteristic(Peripheral& peripheral, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Peripheral& peripheral, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onChangedOptions(Peripheral& peripheral, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);
    void modeRead(Peripheral& peripheral, const Bytes& value);
    void awaitDisconnection();
    // The peripheral the step subscribes to; a new one of the robot's name takes the old one's place.
    Peripheral& listenTo(const std::shared_ptr<Peripheral>& peripheral);
    void failure(int32_t code);
    void cleanup();

    std::shared_ptr<CentralManager> centralManager_;
    std::string peripheralName_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    // The characteristic whose discovery the step waits for, if any.
    std::string awaited_;
    bool commandWritten_ = false;
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
