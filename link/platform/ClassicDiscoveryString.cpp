/*
 * Builds the classic discovery string and takes it apart again for C++ and C callers. The C
 * functions for name and address copy nothing: they return a length and point into the caller's
 * own string, which must outlive the result. Failures come back as negative codes. Parsing goes by
 * the first two slashes.
 */
#include "link/platform/ClassicDiscoveryString.h"

#include "link/platform/Btp.h"

#include <cstring>

namespace kuldar {

std::string ClassicDiscoveryString::build(const std::string& name, const std::string& address) {
    return name + "/B/" + address + ";";
}

std::optional<std::string> ClassicDiscoveryString::address(const char* discoveryString) {
    if (!discoveryString) return std::nullopt;
    const char* first = std::strchr(discoveryString, '/');
    if (!first || first[1] != 'B') return std::nullopt;
    // With 'B' at first[1], first + 2 is at worst the terminator, so the search stays inside the
    // string.
    const char* second = std::strchr(first + 2, '/');
    if (!second) return std::nullopt;
    std::string rest(second + 1);
    if (!rest.empty() && rest.back() == ';') rest.pop_back();
    return rest;
}

}  // namespace kuldar

namespace {
constexpr int kNullArgument = -103;
constexpr int kMalformed = -106;
constexpr int kNotClassic = -117;
constexpr int kClassicTypeCode = 0x425443;  // "BTC"
}  // namespace

extern "C" int Btp_dsGetName(const char* discoveryString, const char** outName) {
    if (!discoveryString || !outName) return kNullArgument;
    const char* slash = std::strchr(discoveryString, '/');
    if (!slash) return kMalformed;
    *outName = discoveryString;
    // The name is not terminated at this length: for "Rex/B/12:34;" the result is 3, while outName
    // points at the whole string.
    return static_cast<int>(slash - discoveryString);
}

// The length leaves out the final ";" only when there is one, so that a string cut short never
// yields -1, which callers would read as an error.
extern "C" int Btp_dsGetAddress(const char* discoveryString, const char** outAddress) {
    if (!discoveryString || !outAddress) return kNullArgument;
    const char* first = std::strchr(discoveryString, '/');
    const char* second = first ? std::strchr(first + 1, '/') : nullptr;
    if (!second) return kMalformed;
    *outAddress = second + 1;
    const std::size_t length = std::strlen(second + 1);
    // second[length] is the last character of the rest: "12:34;" has length 6 and second[6] is
    // ';', so the result is 5.
    return static_cast<int>(length > 0 && second[length] == ';' ? length - 1 : length);
}

extern "C" int Btp_dsGetTypeCode(const char* discoveryString) {
    if (!discoveryString) return kNullArgument;
    const char* slash = std::strchr(discoveryString, '/');
    if (!slash) return kMalformed;
    return slash[1] == 'B' ? kClassicTypeCode : kNotClassic;
}
