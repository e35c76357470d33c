/*
 * Extracts the name, signal strength, identifier and robot type from a discovery string with the
 * Bthp and Btp parsers. Nothing is kept between calls. A failed read yields a fallback value
 * instead of an error.
 */
#include "link/toy/ToyDiscoveryString.h"

#include "link/platform/Bthp.h"
#include "link/platform/Btp.h"
#include "link/toy/ToyTypeTable.h"
#include "link/util/Log.h"

namespace kuldar {

std::string ToyDiscoveryString::name(const std::string& discoveryString)
{
    const char* name = nullptr;
    const int length = Bthp_dsGetName(discoveryString.c_str(), &name);
    if (length < 1 || name == nullptr) {
        Log_errorF("Could not get the name: %d\n", length);
        return kUnnamed;
    }
    return std::string(name, static_cast<std::size_t>(length));
}

int32_t ToyDiscoveryString::rssi(const std::string& discoveryString)
{
    int32_t value = 0;
    const int result = Bthp_dsGetRssi(discoveryString.c_str(), &value);
    // The reading comes back through value, so a negative strength such as -60 is not taken for a
    // failure.
    if (result < 0) {
        Log_errorF("Could not get the rssi: %d", result);
        return kNoRssi;
    }
    return value;
}

std::string ToyDiscoveryString::identifier(const std::string& discoveryString)
{
    const char* id = nullptr;
    const int length = Bthp_dsGetId(discoveryString.c_str(), &id);
    // Unlike in name, length 0 is accepted here and also gives an empty string.
    if (length < 0 || id == nullptr) return {};
    return std::string(id, static_cast<std::size_t>(length));
}

int32_t ToyDiscoveryString::toyType(const std::string& discoveryString)
{
    // A known prefix code wins; the type code is consulted only when the prefix gives kUnknown.
    const int32_t type = ToyTypeTable::typeForPrefixCode(Bthp_dsGetPrefixCode(discoveryString.c_str()));
    if (type != ToyTypeTable::kUnknown) return type;
    return Btp_dsGetTypeCode(discoveryString.c_str()) == kClassicTypeCode ? ToyTypeTable::kClassic
                                                                           : ToyTypeTable::kUnknown;
}

}  // namespace kuldar
