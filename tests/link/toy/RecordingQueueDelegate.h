/*
 * Keeps the packets and reset requests of a command queue and sets a flag if one of these calls
 * comes from a thread other than the one that created the object. The flag is atomic because that
 * other thread would be the one to set it.
 */
#pragma once

#include "link/protocol/Packet.h"
#include "link/toy/APICommandQueueDelegate.h"

#include <atomic>
#include <thread>
#include <vector>

namespace kuldar::test {

// Records what a command queue asks of its robot, and on which thread.
class RecordingQueueDelegate : public APICommandQueueDelegate {
public:
    void sendQueuedPacket(const Packet& packet) override
    {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        sent.push_back(packet);
    }
    void resetConnectionWrites() override
    {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        ++writeResets;
    }
    void commandQueueReset() override
    {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        ++queueResets;
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Packet> sent;
    int writeResets = 0;
    int queueResets = 0;
    // Stays set once raised.
    std::atomic<bool> offMainThread{false};
};

}  // namespace kuldar::test
