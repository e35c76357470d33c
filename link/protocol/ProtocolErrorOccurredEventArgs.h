#pragma once

#include <cstdint>

namespace kuldar {

// A framing error of the version 2 parser, the payload of ApiProcessor::ProtocolErrorOccurred.
struct ProtocolErrorOccurredEventArgs {
    static constexpr uint32_t kEscapeError = 0;          // escape byte before a byte that needs none
    static constexpr uint32_t kChecksumError = 1;        // start to end do not sum to 0xFF
    static constexpr uint32_t kFrameTooShort = 2;        // end byte with fewer than 7 bytes collected
    static constexpr uint32_t kStartInsideFrame = 3;     // start byte while a frame is under way
    static constexpr uint32_t kResponseAsksResponse = 4; // flags 0x01 and 0x02 together
    static constexpr uint32_t kSkippedBytes = 5;         // bytes outside a frame before this start byte

    uint32_t apiVersion = 2;  // always 2: the version 2.1 codec shares the version 2 parser
    uint32_t errorCode = 0;
};

}  // namespace kuldar
