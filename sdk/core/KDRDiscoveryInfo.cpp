#include "sdk/core/KDRDiscoveryInfo.h"

#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskNames.h"

#include <charconv>

namespace {

// One field of the discovery string as the core reads it; none when the core refuses.
std::optional<std::string> askCore(const char* name, const std::string& discoveryString, const char* failure)
{
    const KDRMesk question(name, KDRMeskType::bridge, KDRMesk::Arguments{{"ds", discoveryString}});
    std::optional<std::string> reply;
    if (KDRCoreBridge::sharedBridge().sendMesk(question, nullptr, &reply) < 0) {
        KDRLogger::loggerWithName("KDRDiscoveryInfo").logWarning(failure);
        return std::nullopt;
    }
    return reply.value_or(std::string());
}

// The core answers in decimal; a number out of the field's range keeps its low byte, as the
// field is 8 bits wide. Text that is no number reads 0.
int8_t lowByteOf(const std::string& decimal)
{
    long long value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<unsigned long long>(value)));
}

}  // namespace

std::optional<KDRDiscoveryInfo> KDRDiscoveryInfo::initWithDiscoveryString(const std::string& discoveryString)
{
    const auto name = askCore(KDRMeskName::getnameds, discoveryString, "Could not get name from discovery string!");
    if (!name) {
        return std::nullopt;
    }
    const auto type = askCore(KDRMeskName::gettypeds, discoveryString, "Could not get type from discovery string!");
    if (!type) {
        return std::nullopt;
    }
    const auto identifier =
        askCore(KDRMeskName::getidds, discoveryString, "Could not get identifier from discovery string!");
    if (!identifier) {
        return std::nullopt;
    }
    const auto rssi = askCore(KDRMeskName::getrssids, discoveryString, "Could not get rssi from discovery string!");
    if (!rssi) {
        return std::nullopt;
    }
    return KDRDiscoveryInfo(*name, static_cast<KDRToyType>(lowByteOf(*type)), *identifier, lowByteOf(*rssi),
                            discoveryString);
}
