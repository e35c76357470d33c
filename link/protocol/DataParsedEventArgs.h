#pragma once

#include <cstdint>
#include <vector>

namespace kuldar {

// One decoded packet, the payload of ApiProcessor::DataParsed.
struct DataParsedEventArgs {
    uint32_t apiVersion = 0;  // 1 from the version 1 codec, 2 from the version 2 and 2.1 codecs
    uint32_t flags = 0;       // the flags byte; version 1 gives 1 for a response, 0 for a message
    uint8_t targetId = 0xFF;
    uint8_t sourceId = 0xFF;
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    uint8_t sequence = 0;
    std::vector<uint8_t> data;  // the payload only: no framing, checksum or response code
};

}  // namespace kuldar
