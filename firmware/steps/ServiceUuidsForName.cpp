/*
 * Maps a robot's advertised name to the service identifiers to scan for.
 */
#include "firmware/steps/ServiceUuidsForName.h"

#include "firmware/platform/GattIdentifiers.h"
#include "link/util/Log.h"

namespace firmware_updater {

namespace {

constexpr std::size_t prefixLength = 3;

}  // namespace

std::vector<std::string> serviceUuidsForName(const std::string& peripheralName)
{
    // Without this check, "TX" would become its own two-character prefix, match nothing below and
    // get the newer robots' services.
    if (peripheralName.size() < prefixLength) {
        Log_errorF("firmware_updater + Cannot find prefix for name %s.", peripheralName.c_str());
        return {};
    }
    const std::string prefix = peripheralName.substr(0, prefixLength);
    if (prefix == "TX-" || prefix == "7H-" || prefix == "TR-") {
        return {gatt::v1Service};
    }
    return {gatt::apiService, gatt::dfuService};
}

}  // namespace firmware_updater
