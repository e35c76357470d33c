#pragma once

#include "link/protocol/Packet.h"

namespace kuldar {

// How a command queue reaches its robot. Every call comes on the main queue.
class APICommandQueueDelegate {
public:
    // Encode the packet and write it to the link now.
    virtual void sendQueuedPacket(const Packet& packet) = 0;
    // Drop the link's writes that have not reached the platform yet.
    virtual void resetConnectionWrites() = 0;
    // The queue gave up on a lost command and dropped what waited behind it.
    virtual void commandQueueReset() = 0;

    virtual ~APICommandQueueDelegate() = default;
};

}  // namespace kuldar
