#pragma once

// Sends one robot API command to a robot of the rover's kind and waits for its answer (same
// device id, command id and sequence number) and, when asked, for the asynchronous message the
// command sets off (its own ids, sequence number 255), in either order. When expected data is
// given, the message must carry exactly those bytes (-405, fatal, otherwise).
//
// Transport, endings and codes: ChunkedApiCommandStep. A repeated perform sends the command
// again and keeps what already arrived of answer and message.
#include "firmware/steps/ChunkedApiCommandStep.h"

namespace firmware_updater {

class QVXSendCommandStep : public ChunkedApiCommandStep {
public:
    QVXSendCommandStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName, std::string label,
                       std::string characteristicUuid, std::shared_ptr<kuldar::ApiProcessor> processor,
                       uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber, Bytes payload, uint8_t target,
                       uint8_t source, bool waitForAsync, uint8_t asyncDeviceId, uint8_t asyncCommandId,
                       Bytes expectedAsyncData);


private:
    void start(const std::shared_ptr<Peripheral>& peripheral) override;
    void answered(const kuldar::DataParsedEventArgs& packet) override;
    void asyncArrived(const kuldar::DataParsedEventArgs& packet);

    uint8_t sequenceNumber_;
    Bytes payload_;
    bool waitForAsync_;
    uint8_t asyncDeviceId_;
    uint8_t asyncCommandId_;
    Bytes expectedAsyncData_;
    bool responseReceived_ = false;
    bool asyncReceived_ = false;
};

}  // namespace firmware_updater
