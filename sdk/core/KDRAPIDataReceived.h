#pragma once

#include "sdk/core/KDRError.h"

#include <cstdint>
#include <vector>

// What every command object offers its toy: the toy routes each response or notification, and
// each failure, of the command's (device, command) here. Both run on the thread on which the
// link core reports, synchronously; the source is the processor that answered.
class KDRAPIDataReceived {
public:
    virtual ~KDRAPIDataReceived() = default;

    virtual void handleAPIResponse(const std::vector<uint8_t>& data, uint8_t source) = 0;
    virtual void handleAPIError(const KDRError& error, uint8_t source) = 0;
};
