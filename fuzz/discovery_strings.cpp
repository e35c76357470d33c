// Discovery strings, as the platforms build them from what radios report and as the core and the
// toy layer read them back: the input is one string. The readers never run past it and agree with
// each other on its parts; a string built from parts without "/" gives those parts back.
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietToyLayer.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/Bthp.h"
#include "link/platform/Btp.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "link/toy/ToyDiscoveryString.h"
#include "sdk/core/KDRDiscoveryInfo.h"

#include <cstring>
#include <string>
#include <string_view>

using kuldar::ToyDiscoveryString;

namespace {

void checkReaders(const std::string& text)
{
    const char* name = nullptr;
    const int nameLength = Bthp_dsGetName(text.c_str(), &name);
    const std::size_t slash = text.find('/');
    FUZZ_CHECK((nameLength < 0) == (slash == std::string::npos));
    if (nameLength >= 0) {
        FUZZ_CHECK(name == text.c_str() && static_cast<std::size_t>(nameLength) == slash);
        const std::string core = ToyDiscoveryString::name(text);
        FUZZ_CHECK(nameLength == 0 ? core == ToyDiscoveryString::kUnnamed : core == text.substr(0, slash));
    }
    const char* id = nullptr;
    const int idLength = Bthp_dsGetId(text.c_str(), &id);
    if (idLength >= 0) {
        FUZZ_CHECK(id >= text.c_str() && id + idLength == text.c_str() + std::strlen(text.c_str()));
    }
    int32_t rssi = 0;
    (void)Bthp_dsGetRssi(text.c_str(), &rssi);
    (void)ToyDiscoveryString::rssi(text);
    (void)ToyDiscoveryString::identifier(text);
    (void)ToyDiscoveryString::toyType(text);
    // The classic platform's readers: the same name, an address inside the string, and a
    // classic type exactly when an address can be taken from it.
    const char* classicName = nullptr;
    FUZZ_CHECK(Btp_dsGetName(text.c_str(), &classicName) == nameLength);
    const char* address = nullptr;
    const int addressLength = Btp_dsGetAddress(text.c_str(), &address);
    if (addressLength >= 0) {
        FUZZ_CHECK(address > text.c_str() && address + addressLength <= text.c_str() + std::strlen(text.c_str()));
    }
    const auto classicAddress = kuldar::ClassicDiscoveryString::address(text.c_str());
    if (classicAddress) {
        FUZZ_CHECK(text.find(*classicAddress) != std::string::npos);
    }
    FUZZ_CHECK(!classicAddress || Btp_dsGetTypeCode(text.c_str()) == 0x425443);
    if (const auto info = KDRDiscoveryInfo::initWithDiscoveryString(text)) {
        FUZZ_CHECK(info->string() == text || text.find(info->name()) != std::string::npos);
    }
}

// The parts the platforms put together: a name and identifier without "/".
void checkBuilt(std::string_view input)
{
    const std::size_t split = input.size() / 2;
    std::string name(input.substr(0, split));
    std::string identifier(input.substr(split));
    for (std::string* part : {&name, &identifier}) {
        for (char& c : *part) {
            if (c == '/' || c == '\0' || c == ';') c = '_';
        }
    }
    const int64_t rssi = static_cast<int8_t>(input.empty() ? 0 : input.front());
    const std::string built = kuldar::BleDiscoveryString::build(name, rssi, identifier);
    const char* id = nullptr;
    FUZZ_CHECK(Bthp_dsGetId(built.c_str(), &id) == static_cast<int>(identifier.size()) && identifier == id);
    int32_t read = 0;
    if (Bthp_dsGetRssi(built.c_str(), &read) == 0) FUZZ_CHECK(read == rssi);
    if (!name.empty()) FUZZ_CHECK(ToyDiscoveryString::name(built) == name);

    // The classic string of a paired accessory, its address read back by both readers.
    const std::string classic = kuldar::ClassicDiscoveryString::build(name, identifier);
    const char* address = nullptr;
    FUZZ_CHECK(Btp_dsGetAddress(classic.c_str(), &address) == static_cast<int>(identifier.size()));
    FUZZ_CHECK(std::string(address, identifier.size()) == identifier);
    FUZZ_CHECK(kuldar::ClassicDiscoveryString::address(classic.c_str()) == identifier);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceToyLayerLogs();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkReaders(std::string(input.substr(0, input.find('\0'))));
    checkBuilt(input);
    return 0;
}
