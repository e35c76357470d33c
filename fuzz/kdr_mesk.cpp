// The toy layer's reading of Mesk text from the link core and the firmware engine: any text is
// read or refused, and reading is a function of the text alone.
#include "fuzz/FuzzSupport.h"
#include "sdk/core/KDRMesk.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = KDRMesk::initWithString(text);
    const auto second = KDRMesk::initWithString(text);
    FUZZ_CHECK(first.has_value() == second.has_value());
    if (first) {
        FUZZ_CHECK(first->type() == second->type());
        FUZZ_CHECK(first->name() == second->name());
        FUZZ_CHECK(first->arguments().has_value() == second->arguments().has_value());
        if (first->arguments()) FUZZ_CHECK(first->arguments()->size() == second->arguments()->size());
    }
    return 0;
}
