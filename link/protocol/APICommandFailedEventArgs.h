#pragma once

#include <cstdint>

namespace kuldar {

// A response that carried a nonzero response code, the payload of ApiProcessor::APICommandFailed.
struct APICommandFailedEventArgs {
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    uint8_t errorCode = 0;    // the robot's response code, never 0
    uint8_t sourceId = 0xFF;  // 0xFF when the frame carried no source
};

}  // namespace kuldar
