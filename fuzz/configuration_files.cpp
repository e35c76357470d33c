// Both configuration files the robot side reads: the link's (unlock codes, scrambling mask) and
// the statistics upload's. Any text is read or refused with the parser's own error, never another
// exception or a crash, and reading it twice gives the same answer.
#include "fuzz/FuzzSupport.h"
#include "link/init/LinkConfiguration.h"
#include "link/init/LinkConfigurationError.h"
#include "link/init/LinkConfigurationParser.h"
#include "sdk/stats/KDRStatsConfiguration.h"

#include <stdexcept>
#include <string_view>

namespace {

bool readsLink(std::string_view text)
{
    try {
        (void)kuldar::LinkConfigurationParser::parse(text);
        return true;
    } catch (const kuldar::LinkConfigurationError&) {
        return false;
    }
}

bool readsStats(std::string_view text)
{
    try {
        (void)KDRStatsConfiguration::parse(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(readsLink(text) == readsLink(text));
    FUZZ_CHECK(readsStats(text) == readsStats(text));
    return 0;
}
