#pragma once

namespace kuldar {

// Told of every tick of the platform heartbeat while registered with a Bluetooth LE link.
// Called on the main queue.
class HeartbeatListener {
public:
    virtual void heartbeat() = 0;

    virtual ~HeartbeatListener() = default;
};

}  // namespace kuldar
