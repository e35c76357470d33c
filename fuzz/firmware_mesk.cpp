// The firmware engine's reading of message text from the host: any text is read or refused
// without a crash, and a message read back from its own text is the same message.
#include "firmware/engine/Mesk.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    using firmware_updater::Mesk;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto mesk = Mesk::parse(text);
    if (!mesk) {
        return 0;
    }
    const auto again = Mesk::parse(mesk->toString());
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(*again == *mesk);
    for (const auto& [key, values] : mesk->arguments()) {
        std::string value;
        std::vector<std::string> all;
        FUZZ_CHECK(mesk->getValues(key, all) == 0 && all == values);
        FUZZ_CHECK(mesk->getValue(key, value) == (values.size() == 1 ? 0 : -203));
    }
    return 0;
}
