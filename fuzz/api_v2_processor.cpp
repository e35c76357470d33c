/*
 * Runs the shared fuzz body on ApiV2Processor, expecting frames without address flags or bytes.
 */
#include "fuzz/V2FamilyFuzz.h"
#include "link/protocol/ApiV2Processor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    kuldar::fuzz::fuzzV2Family<kuldar::ApiV2Processor>(data, size, false);
    return 0;
}
