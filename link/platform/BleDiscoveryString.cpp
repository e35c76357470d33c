/*
 * Builds the text that names a Bluetooth LE robot and takes it apart again by searching for its
 * slashes. The readers allocate nothing: names and identifiers come back as pointers into the
 * caller's string, and negative results are error codes.
 */
#include "link/platform/BleDiscoveryString.h"

#include "link/platform/Bthp.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace kuldar {

std::string BleDiscoveryString::build(const std::string& name, std::int64_t rssi, const std::string& identifier) {
    return name + "/L" + std::to_string(rssi) + "/" + identifier;
}

}  // namespace kuldar

namespace {
constexpr int kNullArgument = -103;
constexpr int kMalformed = -106;
constexpr int kNotBtLe = -114;

// The first "/", which must be followed by "L"; a negative code when it is missing or is not.
int btLeMarker(const char* text, const char** marker) {
    const char* slash = std::strchr(text, '/');
    if (!slash) return kMalformed;
    // At the end of the text slash[1] is the terminator, so "RV-1/" gives kNotBtLe rather than
    // kMalformed.
    if (slash[1] != 'L') return kNotBtLe;
    *marker = slash;
    return 0;
}

int upper(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
}
}  // namespace

// The name is not terminated at its end, so callers must use the returned length: "RV-1/L-60/AB"
// gives 4.
extern "C" int Bthp_dsGetName(const char* discoveryString, const char** outName) {
    if (!discoveryString || !outName) return kNullArgument;
    const char* slash = std::strchr(discoveryString, '/');
    if (!slash) return kMalformed;
    *outName = discoveryString;
    return static_cast<int>(slash - discoveryString);
}

extern "C" int Bthp_dsGetRssi(const char* discoveryString, int32_t* outRssi) {
    if (!discoveryString || !outRssi) return kNullArgument;
    const char* marker = nullptr;
    if (const int result = btLeMarker(discoveryString, &marker); result < 0) return result;
    if (!std::strchr(marker + 2, '/')) return kMalformed;
    // Parsing stops at the second slash, so "-60/AB" gives -60, and a field without digits gives
    // 0. Base 0 also accepts hexadecimal with an 0x prefix.
    long long value = std::strtoll(marker + 2, nullptr, 0);
    if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
    // Values outside the int32_t range are pinned to its ends before the cast: 3000000000 becomes
    // 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    *outRssi = static_cast<int32_t>(value);
    return 0;
}

extern "C" int Bthp_dsGetId(const char* discoveryString, const char** outId) {
    if (!discoveryString || !outId) return kNullArgument;
    // Only the two slashes matter here; the "L" is not checked.
    const char* first = std::strchr(discoveryString, '/');
    const char* second = first ? std::strchr(first + 1, '/') : nullptr;
    if (!second) return kMalformed;
    *outId = second + 1;
    return static_cast<int>(std::strlen(second + 1));
}

// The string holds "/L" at least, so the first three characters are there (the third may be the
// terminator of a string that is only "/L").
extern "C" int Bthp_dsGetPrefixCode(const char* discoveryString) {
    if (!discoveryString) return kNullArgument;
    const char* marker = nullptr;
    if (const int result = btLeMarker(discoveryString, &marker); result < 0) return result;
    // Packs three upper-cased characters into one number: "Rv-1/L-60/AB" gives 82 * 65536 + 86 *
    // 256 + 45 = 5396013.
    return upper(discoveryString[0]) * 65536 + upper(discoveryString[1]) * 256 + upper(discoveryString[2]);
}
