#pragma once

// Version 2.1 codec of the newest robots: version 2 framing whose commands carry a target and
// a source address when they are given. Parsing is the version 2 parser's.
//
// Driven from one thread at a time (see ApiProcessor).
#include "link/protocol/ApiV2Processor.h"

namespace kuldar {

class ApiV21Processor : public ApiV2Processor {
public:
    // A target other than 0xFF sets flag 0x10, a source other than 0xFF sets 0x20; each address
    // byte is written when its bit is set, also when the caller set the bit with address 0xFF.
    std::vector<uint8_t> encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                uint8_t sequence, const std::vector<uint8_t>& data,
                                uint8_t targetId, uint8_t sourceId) override;
    uint32_t apiVersion() const override { return 3; }
};

}  // namespace kuldar
