/*
 * Runs the shared fuzz body on ApiV21Processor, expecting frames to carry addresses other than
 * 0xFF.
 */
#include "fuzz/V2FamilyFuzz.h"
#include "link/protocol/ApiV21Processor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    kuldar::fuzz::fuzzV2Family<kuldar::ApiV21Processor>(data, size, true);
    return 0;
}
