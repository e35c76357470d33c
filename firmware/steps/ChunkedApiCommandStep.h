#pragma once

// What the rover's command steps and the application type check share: one robot API command
// encoded by the strategy's codec, cut into 20-byte pieces and written to the robot's API
// characteristic, which also carries the answers as notifications.
//
// Sending switches the characteristic's notifications on first; the pieces go out once the
// platform confirms the switch. They are written without response back to back until the byte
// budget is used up, then one with response whose confirmation the next piece waits for; the
// last piece always asks for a response. Notifications are fed to the codec only from the last
// piece on: what the robot said before cannot be the answer.
//
// A robot connected a moment ago may not have reported its characteristics yet (a group that
// reconnects after a dropped link runs its command at once): while none is known, the step waits
// for the API characteristic to be discovered rather than failing as if the robot had none.
//
// Every ending (success, failure, time-out, the step's destruction) removes every subscription
// the step holds. Robot errors for the command, the robot's disconnection and a time-out fail
// without the fatal flag, so that the group holding the step can start it again; everything that
// another try cannot mend (robot unknown or not connected, characteristic missing, a wrong
// answer) fails fatally.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/Step.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/Peripheral.h"
#include "link/protocol/ApiProcessor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace firmware_updater {

class ChunkedApiCommandStep : public Step {
public:
    static constexpr std::size_t pieceSize = 20;
    static constexpr uint32_t ackIntervalAfterFailure = 60;

    ~ChunkedApiCommandStep() override;

    // The robot must be known (-402) and connected (-403) and have the characteristic (-404);
    // then the step listens for its disconnection and for the codec, and starts its exchange.
    void perform() override;
    std::string name() const override;
    // Not fatal: the group may try again.
    void handleTimeout() override;

    uint32_t ackInterval() const { return ackInterval_; }

protected:
    // How the step's log lines read. Every information line begins with `prefix`, error lines
    // with `errorPrefix`.
    struct LogStyle {
        std::string className;
        std::string prefix;
        std::string errorPrefix;
        std::string timeoutPrefix;
        // Said when a robot disconnects.
        std::string disconnectLine;
        // Each write says whether it asks for a response; otherwise only those that do, as the
        // budget being used up.
        bool namesEveryWrite = true;
    };

    // The command's ids name the step and pick the robot errors that end it.
    ChunkedApiCommandStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                          std::string label, std::string characteristicUuid,
                          std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t deviceId, uint8_t commandId,
                          uint8_t target, uint8_t source, LogStyle style);

    // The step's first command, once the robot is ready for it.
    virtual void start(const std::shared_ptr<Peripheral>& peripheral) = 0;
    // Logs the command, asks for notifications and prepares the pieces; writing begins when the
    // platform confirms the notifications.
    void send(const std::shared_ptr<Peripheral>& peripheral, uint8_t deviceId, uint8_t commandId, uint8_t sequence,
              const Bytes& payload);
    // Stops feeding notifications to the codec (the answer came).
    void stopListeningForUpdates();

    // The robot is still known by name; otherwise the step fails -402.
    bool stillKnown();
    // The peripheral, when it is still known by name.
    std::shared_ptr<Peripheral> knownPeripheral() const;

    void info(const std::string& text) const;
    void reportSuccess();
    // Fatal, after the error line.
    void failure(int32_t code);
    // Not fatal, without an error line.
    void failAfterCleanup(int32_t code);
    void cleanup();
    // The step after a budget change, for its next perform (the application type check goes on
    // more slowly after a failure).
    void setAckIntervalAfterFailure(std::optional<uint32_t> interval) { ackIntervalAfterFailure_ = interval; }

    // The codec's packets, while the step listens.
    virtual void answered(const kuldar::DataParsedEventArgs& packet) = 0;
    // The step's own robot disconnected; the default fails -407, not fatal.
    virtual void ownRobotDisconnected();

    const std::string& label() const { return label_; }
    const std::string& peripheralName() const { return peripheralName_; }
    uint8_t deviceId() const { return deviceId_; }
    uint8_t commandId() const { return commandId_; }
    uint8_t target() const { return target_; }
    uint8_t source() const { return source_; }
    std::shared_ptr<CentralManager> centralManager_;

    static std::string ids(uint8_t deviceId, uint8_t commandId);

private:
    // The robot by name, known (else -402) and connected (else -403); null when the step failed.
    std::shared_ptr<Peripheral> connectedPeripheral();
    Characteristic* findCharacteristic(const Peripheral& peripheral) const;
    void listenAndStart(const std::shared_ptr<Peripheral>& peripheral);
    // Logs the peripheral's event; true when it is about the step's characteristic.
    bool concernsCharacteristic(const char* event, const Characteristic* characteristic) const;
    void writeNext();
    void listenTo(const std::shared_ptr<Peripheral>& peripheral);
    void unsubscribeAll();
    void unsubscribeFrom(Peripheral& peripheral);

    void onDiscoveredCharacteristic(Peripheral&, const Peripheral::DiscoveredCharacteristicEventArgs& args);
    void onChangedOptions(Peripheral&, const Peripheral::DidChangeCharacteristicOptionsEventArgs& args);
    void onWroteCharacteristic(Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args);
    void onUpdatedCharacteristic(Peripheral&, const Peripheral::DidUpdateCharacteristicEventArgs& args);
    void onDataParsed(kuldar::ApiProcessor&, const kuldar::DataParsedEventArgs& args);
    void onCommandFailed(kuldar::ApiProcessor&, const kuldar::APICommandFailedEventArgs& args);
    void onPeripheralDisconnected(CentralManager&, const CentralManager::PeripheralEventArgs& args);

    std::string peripheralName_;
    std::string label_;
    std::string characteristicUuid_;
    std::shared_ptr<kuldar::ApiProcessor> processor_;
    uint8_t deviceId_;
    uint8_t commandId_;
    uint8_t target_;
    uint8_t source_;
    LogStyle style_;

    // Only compared with what events carry: the peripheral may replace it, so writes look it up
    // again.
    const Characteristic* characteristic_ = nullptr;
    std::vector<Bytes> pieces_;
    std::size_t pieceIndex_ = 0;
    uint32_t ackInterval_;
    std::optional<uint32_t> ackIntervalAfterFailure_;
    uint32_t unacknowledgedBytes_ = 0;
    // The peripheral subscribed to, only to unsubscribe from that very one.
    std::weak_ptr<Peripheral> subscribed_;
};

}  // namespace firmware_updater
