#pragma once

#include "link/platform/sim/SimCommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

// The robot's end of a packet protocol: takes the application's command frames apart and frames
// the robot's answers and asynchronous messages.
class SimApiCodec {
public:
    virtual ~SimApiCodec() = default;

    // The complete, intact commands among the bytes received so far; broken frames are dropped.
    virtual std::vector<SimCommand> feed(const std::vector<uint8_t>& bytes) = 0;
    virtual std::vector<uint8_t> encodeAnswer(const SimCommand& command, const SimAnswer& answer) = 0;
    // Version 1 messages carry only the command id, as their message id, and no sequence number.
    virtual std::vector<uint8_t> encodeAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                                             uint8_t processor, uint8_t sequence) = 0;

    // A frame whose end its header does not tell: true when the bytes so far could be the whole
    // frame; the link's falling quiet then ends it (endAtQuiet), taken when intact.
    virtual bool mayEndAtQuiet() const { return false; }
    virtual std::optional<SimCommand> endAtQuiet() { return std::nullopt; }
    // Part of a frame has arrived.
    virtual bool isMidFrame() const { return false; }

    // 1, 2 or 3 (version 2.1).
    static std::unique_ptr<SimApiCodec> forVersion(uint32_t apiVersion);
};

}  // namespace kuldar
