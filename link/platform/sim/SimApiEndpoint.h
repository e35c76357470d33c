#pragma once

#include "link/platform/sim/SimApiCodec.h"
#include "link/platform/sim/SimFaults.h"
#include "link/platform/sim/SimResponder.h"
#include "link/platform/sim/SimTimers.h"
#include "link/platform/sim/SimTiming.h"

#include <functional>
#include <memory>
#include <vector>

namespace kuldar {

// A robot's API channel: takes command frames apart, asks the responder and sends the answers
// after the robot's answer time, spoiled as the fault switches say. A frame whose end its header
// does not tell is taken once the link has been quiet for the frame gap.
class SimApiEndpoint {
public:
    using Send = std::function<void(const std::vector<uint8_t>&)>;

    SimApiEndpoint(uint32_t apiVersion, std::vector<uint8_t> processors, SimFaults& faults,
                   const SimTiming& timing);

    SimResponder& responder() { return responder_; }
    // Starts a link: a fresh parser, answers go to send.
    void open(Send send);
    // Ends it: answers not yet sent are lost.
    void close();
    bool isOpen() const { return static_cast<bool>(send_); }

    void receive(const std::vector<uint8_t>& bytes);
    // Part of a command has arrived, the rest has not.
    bool isMidFrame() const { return codec_ && codec_->isMidFrame(); }
    // Sent after the robot's message time.
    void sendAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data, uint8_t processor,
                   uint8_t sequence = 0);
    // Every command received, in order, for tests to look at.
    const std::vector<SimCommand>& received() const { return received_; }

private:
    void take(SimCommand command);
    void handle(const SimCommand& command);
    std::optional<SimAnswer> answerFor(const SimCommand& command) const;
    void sendAnswer(std::vector<uint8_t> frame, std::function<void()> afterSent);
    // Counts a spoiling fault down; true when this frame is to be spoiled.
    static bool spoil(int& counter);

    uint32_t apiVersion_;
    std::vector<uint8_t> processors_;
    SimFaults& faults_;
    const SimTiming& timing_;
    SimResponder responder_;
    std::unique_ptr<SimApiCodec> codec_;
    Send send_;
    SimTimers timers_;
    SimTimers quiet_;
    std::vector<SimCommand> received_;
};

}  // namespace kuldar
