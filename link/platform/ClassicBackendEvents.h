#pragma once

#include "link/platform/ClassicAccessory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// What a classic Bluetooth backend reports to the platform. The platform implements it.
//
// Every member may be called from any thread, also from inside a ClassicBackend call; the
// platform only copies the arguments and moves the work to the main queue.
class ClassicBackendEvents {
public:
    using SessionId = std::uint64_t;

    virtual ~ClassicBackendEvents() = default;

    // An accessory became connected to the system, or stopped being connected.
    virtual void accessoryConnected(const ClassicAccessory& accessory) = 0;
    virtual void accessoryDisconnected(const std::string& address) = 0;

    // The session's byte streams are open (informational).
    virtual void sessionOpened(SessionId session) = 0;
    // Bytes that arrived from the accessory, in order.
    virtual void bytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes) = 0;
    // The output stream can take bytes: once it has opened, and again after a
    // ClassicBackend::write that took fewer bytes than offered.
    virtual void spaceAvailable(SessionId session) = 0;
    // The session ended by itself: a stream error (error true) or the end of a stream.
    virtual void sessionEnded(SessionId session, bool error) = 0;
};

}  // namespace kuldar
