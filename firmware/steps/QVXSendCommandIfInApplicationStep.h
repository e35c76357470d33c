#pragma once

// Asks a robot of the rover's kind which application it runs (firmware device 0x1D, command
// 0x15) and sends the command only when that is the expected one; any other application ends
// the step in success without it. The command takes the next sequence number after the query.
// With disconnect after response, the step asks the robot to disconnect once the command is
// answered and succeeds when it is gone (at once, when it already is).
//
// An answer to the query without an application id fails -405, fatal. Transport, other endings
// and codes: ChunkedApiCommandStep; robot errors count only for the command, not the query.
// A repeated perform queries with the sequence number as the last try left it.
#include "firmware/steps/ChunkedApiCommandStep.h"

namespace firmware_updater {

class QVXSendCommandIfInApplicationStep : public ChunkedApiCommandStep {
public:
    QVXSendCommandIfInApplicationStep(std::shared_ptr<CentralManager> centralManager, std::string peripheralName,
                                      std::string label, std::string characteristicUuid,
                                      std::shared_ptr<kuldar::ApiProcessor> processor, uint8_t expectedApplication,
                                      uint8_t deviceId, uint8_t commandId, uint8_t sequenceNumber, Bytes payload,
                                      uint8_t target, uint8_t source, bool disconnectAfterResponse);


private:
    void start(const std::shared_ptr<Peripheral>& peripheral) override;
    void answered(const kuldar::DataParsedEventArgs& packet) override;
    void ownRobotDisconnected() override;
    void queryAnswered(const kuldar::DataParsedEventArgs& packet);
    void attemptDisconnect();

    uint8_t expectedApplication_;
    uint8_t sequenceNumber_;
    Bytes payload_;
    bool disconnectAfterResponse_;
    bool disconnecting_ = false;
};

}  // namespace firmware_updater
