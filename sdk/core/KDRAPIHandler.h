#pragma once

#include <cstdint>
#include <vector>

// What the core bridge hands every command response and failure to: in practice every live
// KDRToy, each of which keeps only those of its own native handle. Called synchronously on the
// thread on which the link core reports.
class KDRAPIHandler {
public:
    virtual ~KDRAPIHandler() = default;

    virtual void APIResponseReceivedWithObject(void* object, uint8_t device, uint8_t command,
                                               const std::vector<uint8_t>& data, uint8_t source) = 0;
    virtual void APICommandFailedWithObject(void* object, uint8_t device, uint8_t command,
                                            uint8_t responseCode, uint8_t source) = 0;
};
