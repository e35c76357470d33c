/*
 * Creates firmware updaters and decides which robot family each one serves. With a name alone, the
 * family comes from the text before the first hyphen, looked up in a fixed table. With a name and
 * a MAC address, the family is always the classic one and the name is not examined. Both factories
 * return null after logging an error when a required text is missing.
 */
#include "sdk/core/KDRFirmwareUpdater.h"

#include "sdk/core/KDRLogger.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRFirmwareUpdater");
}

// Treats an empty string like no value; the factories rely on this check before they dereference
// the optional.
bool isAbsent(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

struct TypeByPrefix {
    std::string_view prefix;
    KDRFirmwareUpdaterType type;
};

// Prefixes are compared whole and are all different, so the order of rows does not matter. The
// array size must match the rows: a spare one would hold an empty prefix, which a name starting
// with a hyphen would match.
constexpr std::array<TypeByPrefix, 10> typesByPrefix{{
    {"VT", KDRFirmwareUpdaterTypeVtr},
    {"JW", KDRFirmwareUpdaterTypeJW},
    {"K4", KDRFirmwareUpdaterTypeK4},
    {"P7", KDRFirmwareUpdaterTypeP7},
    {"ZU", KDRFirmwareUpdaterTypeZuno},
    {"Kuldar", KDRFirmwareUpdaterTypeClassic},
    {"KS", KDRFirmwareUpdaterTypeKest},
    {"PT", KDRFirmwareUpdaterTypePulsetaps},
    {"NX", KDRFirmwareUpdaterTypeQVX},
    {"LR", KDRFirmwareUpdaterTypeLirk},
}};

}  // namespace

KDRFirmwareUpdater::KDRFirmwareUpdater(std::string robotName, std::optional<std::string> macAddress,
                                       KDRFirmwareUpdaterType type)
    : robotName_(std::move(robotName)), macAddress_(std::move(macAddress)), type_(type)
{
}

std::shared_ptr<KDRFirmwareUpdater> KDRFirmwareUpdater::initWithRobotName(const std::optional<std::string>& name)
{
    if (isAbsent(name)) {
        log().logError("No robot name");
        return nullptr;
    }
    log().logInfo("Initializing with toy name " + *name);
    // The name may still yield the classic type here, and that updater then holds no MAC address.
    return std::shared_ptr<KDRFirmwareUpdater>(
        new KDRFirmwareUpdater(*name, std::nullopt, firmwareUpdaterTypeFromName(*name)));
}

std::shared_ptr<KDRFirmwareUpdater> KDRFirmwareUpdater::initWithRobotName(const std::optional<std::string>& name,
                                                                          const std::optional<std::string>& macAddress)
{
    if (isAbsent(name)) {
        log().logError("No robot name");
        return nullptr;
    }
    if (isAbsent(macAddress)) {
        log().logError("No mac address");
        return nullptr;
    }
    log().logInfo("Initializing with toy name " + *name + " and mac address " + *macAddress);
    // A name such as "K4-12" also becomes a classic updater on this path, because the prefix table
    // is not consulted.
    return std::shared_ptr<KDRFirmwareUpdater>(new KDRFirmwareUpdater(*name, macAddress, KDRFirmwareUpdaterTypeClassic));
}

KDRFirmwareUpdaterType KDRFirmwareUpdater::firmwareUpdaterTypeFromName(const std::string& name)
{
    // Without a hyphen, find returns npos and substr keeps the whole name. So "K4-12" and "K4"
    // both give "K4", while "K45-1" gives "K45", which matches no row. The view points into name
    // and must not outlive it.
    const std::string_view prefix = std::string_view(name).substr(0, name.find('-'));
    for (const auto& [known, type] : typesByPrefix) {
        if (prefix == known) {
            return type;
        }
    }
    // Unknown prefixes, including an empty one or one in different letter case such as "k4", count
    // as version 1 robots and not as an error.
    return KDRFirmwareUpdaterTypeV1Robot;
}
