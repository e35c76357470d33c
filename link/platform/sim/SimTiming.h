#pragma once

#include <chrono>

namespace kuldar {

// How long a simulated robot and its radio link take for each thing, in the main queue's time.
struct SimTiming {
    using Duration = std::chrono::steady_clock::duration;
    Duration connect = std::chrono::milliseconds(30);
    Duration disconnect = std::chrono::milliseconds(10);
    Duration discovery = std::chrono::milliseconds(20);
    Duration write = std::chrono::milliseconds(10);
    Duration read = std::chrono::milliseconds(10);
    Duration notifySwitch = std::chrono::milliseconds(10);
    Duration answer = std::chrono::milliseconds(15);
    Duration asyncMessage = std::chrono::milliseconds(50);
    Duration restart = std::chrono::milliseconds(500);
    // A version 1 command too long for its length byte ends once the link has stayed quiet this
    // long: longer than the pause between two writes of one frame.
    Duration frameGap = std::chrono::milliseconds(100);
};

}  // namespace kuldar
