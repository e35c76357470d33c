/*
 * Closes the loop a command travels in. A send numbers a packet and submits it to the queue, the
 * queue calls back with the packet when its turn comes, the encoded frame goes to the connection,
 * and the connection's completion releases the next one. Incoming bytes go through the codec,
 * whose DataParsed event fills responses. The connection is borrowed, not owned, and while it is
 * null frames are encoded but go nowhere.
 */
#pragma once

#include "link/protocol/ApiProcessor.h"
#include "link/protocol/Packet.h"
#include "link/toy/APICommandQueue.h"
#include "link/toy/Connection.h"
#include "link/toy/ConnectionDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kuldar::test {

// The robot object's wiring between its link, codec and command queue, as far as sending
// commands goes: the queue's sends are encoded and written to the link, and the link's write
// completions let the queue send the next command.
class LinkedRobot : public ConnectionDelegate, public APICommandQueueDelegate {
public:
    explicit LinkedRobot(std::unique_ptr<ApiProcessor> codec) : codec_(std::move(codec))
    {
        codec_->DataParsed.subscribe(this, &LinkedRobot::handleDataParsed);
    }
    ~LinkedRobot() override { codec_->DataParsed.unsubscribe(this, &LinkedRobot::handleDataParsed); }

    // The codec's subscription and the command queue both hold this object's address, which a copy
    // would not change.
    LinkedRobot(const LinkedRobot&) = delete;
    LinkedRobot& operator=(const LinkedRobot&) = delete;

    void setConnection(Connection* connection) { connection_ = connection; }

    // Counts from 1 to 255 and then starts again at 1, so no command gets sequence 0: after 254
    // come 255, 1 and 2.
    uint8_t nextSequence() { return sequence_ = sequence_ == 255 ? 1 : sequence_ + 1; }
    void send(uint8_t deviceId, uint8_t commandId, std::vector<uint8_t> data = {})
    {
        commandQueue.submit(Packet(deviceId, commandId, nextSequence(), codec_->apiVersion(), std::move(data)));
    }

    int32_t stateChanged(int32_t state) override
    {
        states.push_back(state);
        return 0;
    }
    void apiWriteCompleted(bool success) override
    {
        writesCompleted.push_back(success);
        // A failed write moves the queue on just as a successful one does; the command is not sent
        // again.
        commandQueue.sendNext();
    }
    void handleAPIDataReceived(const uint8_t* bytes, std::size_t length) override
    {
        codec_->feed(std::vector<uint8_t>(bytes, bytes + length));
    }
    void shellDataReceived(const uint8_t*, std::size_t) override {}
    void dfuInfoDataReceived(const uint8_t*, std::size_t) override {}

    void sendQueuedPacket(const Packet& packet) override
    {
        const std::vector<uint8_t> frame = codec_->encode(packet.flags(), packet.deviceId(), packet.commandId(),
                                                          packet.sequence(), packet.data(), packet.targetId(),
                                                          packet.sourceId());
        // The result is not looked at, since the queue learns the outcome from apiWriteCompleted
        // or from its own time-out.
        if (connection_) connection_->writeApiData(frame.data(), frame.size());
    }
    void resetConnectionWrites() override
    {
        // Without this the link would still count the lost write as under way and hold back the
        // next command.
        if (connection_) connection_->clearWriteQueue();
    }
    void commandQueueReset() override { ++queueResets; }

    ApiProcessor& codec() { return *codec_; }

    std::vector<int32_t> states;
    std::vector<bool> writesCompleted;
    std::vector<DataParsedEventArgs> responses;
    int queueResets = 0;

private:
    void handleDataParsed(ApiProcessor&, const DataParsedEventArgs& args) { responses.push_back(args); }

    std::unique_ptr<ApiProcessor> codec_;
    Connection* connection_ = nullptr;
    uint8_t sequence_ = 0;

public:
    APICommandQueue commandQueue{this};  // last: goes first, before what its tasks use
};

}  // namespace kuldar::test
