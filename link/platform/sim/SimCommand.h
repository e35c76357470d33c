#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kuldar {

// One API command as a simulated robot received it.
struct SimCommand {
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    uint8_t sequence = 0;
    std::vector<uint8_t> data;
    bool wantsAnswer = true;
    // The processor it was addressed to (the primary one when the frame named none).
    uint8_t processor = 0x11;
    // Where the answer goes back to in version 2.1 frames; 0xFF when the command named no source.
    uint8_t replyTarget = 0xFF;
};

// What the robot answers to one command.
struct SimAnswer {
    // Robot response codes.
    static constexpr uint8_t kSuccess = 0x00;
    static constexpr uint8_t kBadCommandId = 0x02;
    static constexpr uint8_t kBadDataLength = 0x05;
    static constexpr uint8_t kCommandFailed = 0x06;
    static constexpr uint8_t kBusy = 0x08;
    static constexpr uint8_t kBadTargetId = 0x09;
    static constexpr uint8_t kMainApplicationCorrupt = 0x34;  // version 1 bootloader

    uint8_t code = kSuccess;
    std::vector<uint8_t> data;
    // Runs once the answer has gone out (or would have, when a fault dropped it): for what the
    // robot does after answering, such as restarting.
    std::function<void()> afterSent;
};

}  // namespace kuldar
