#pragma once

#include "link/init/ApiExchangeStep.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"
#include "link/protocol/Packet.h"

#include <chrono>
#include <memory>
#include <vector>

namespace kuldar {

// Sends one command given by the strategy (encoded with the codec of its API version, 1 or 2)
// and finishes on the robot's response to it, or on any refused command.
class WriteCommandInitializationStep : public ApiExchangeStep {
public:
    // The command goes out this long after perform: the robot needs a moment after the
    // preceding characteristic operations.
    static constexpr MainQueue::Duration kPause = std::chrono::milliseconds(100);

    // Throws std::runtime_error("Invalid API Version") for a version other than 1 or 2.
    WriteCommandInitializationStep(std::shared_ptr<Connection> connection, const Packet& command);

    int32_t perform() override;

protected:
    void onDataParsed(const DataParsedEventArgs& packet) override;
    void onCommandFailed(const APICommandFailedEventArgs& failure) override;
    void stopWaiting() override;

private:
    void writeCommand();

    const Packet command_;
    std::vector<uint8_t> frame_;
    MainQueueTimer pause_;
};

}  // namespace kuldar
