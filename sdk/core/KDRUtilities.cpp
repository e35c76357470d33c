/*
 * Turns the prefix of an advertised name into a model number, sorts models into two generations,
 * and puts names to response codes. The name-based generation tests run the prefix lookup first
 * and then the type-based switch. A new model therefore needs a row in the prefix table and, if it
 * belongs to a generation, a case in that generation's switch.
 */
#include "sdk/core/KDRUtilities.h"

#include "sdk/core/KDRLogger.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, KDRToyType>, 16> prefixes{{
    {"TX", KDRToyTypeTX4},     {"GX", KDRToyTypeGX},        {"VT", KDRToyTypeVTR},
    {"7H", KDRToyTypeRuxel},   {"TR", KDRToyTypeTROVPlus},  {"K4", KDRToyTypeM4K4},
    {"Kuldar", KDRToyTypeKuldar}, {"JW", KDRToyTypeTX5D},   {"ZU", KDRToyTypeZuno},
    {"P7", KDRToyTypeM4P7},    {"WQ", KDRToyTypeWQ},        {"YF", KDRToyTypeYF},
    {"KS", KDRToyTypeKest},    {"PT", KDRToyTypePulsetaps}, {"NX", KDRToyTypeQVX},
    {"LR", KDRToyTypeLirk},
}};

// The position in this array is the response code, so the order must not change: 0 gives SUCCESS,
// 8 gives BUSY.
constexpr std::array<const char*, 11> responseCodeNames{
    "SUCCESS",         "BAD_DEVICE_ID",     "BAD_COMMAND_ID",      "NOT_YET_IMPLEMENTED",
    "COMMAND_IS_RESTRICTED", "BAD_DATA_LENGTH", "COMMAND_FAILED", "BAD_PARAMETER_VALUE",
    "BUSY",            "BAD_TARGET_ID",     "TARGET_UNAVAILABLE",
};

}  // namespace

KDRToyType KDRUtilities::toyTypeFromName(const std::string& name)
{
    // Without a "-", find gives npos and the whole name becomes the prefix. "K4-12" yields "K4"
    // and matches; "TX4-12" yields "TX4", which equals no row and ends as unknown.
    const std::string_view prefix = std::string_view(name).substr(0, name.find('-'));
    for (const auto& [text, type] : prefixes) {
        if (text == prefix) {
            return type;
        }
    }
    KDRLogger::loggerWithName("KDRUtilities")
        .logInfo("Unknown toy prefix '" + std::string(prefix) + "' for toy name '" + name + "'");
    return KDRToyTypeUnknown;
}

bool KDRUtilities::isTypeV1Toy(KDRToyType type)
{
    switch (type) {
    case KDRToyTypeTX4:
    case KDRToyTypeRuxel:
    case KDRToyTypeTROVPlus:
    case KDRToyTypeKuldar:
        return true;
    default:
        return false;
    }
}

// WQ and YF are in neither switch, just like unknown, so false here does not imply the other
// generation.
bool KDRUtilities::isTypeV2Toy(KDRToyType type)
{
    switch (type) {
    case KDRToyTypeGX:
    case KDRToyTypeVTR:
    case KDRToyTypeM4K4:
    case KDRToyTypeTX5D:
    case KDRToyTypeZuno:
    case KDRToyTypeM4P7:
    case KDRToyTypeKest:
    case KDRToyTypePulsetaps:
    case KDRToyTypeQVX:
    case KDRToyTypeLirk:
        return true;
    default:
        return false;
    }
}

bool KDRUtilities::isV1Toy(const std::string& name)
{
    return isTypeV1Toy(toyTypeFromName(name));
}

bool KDRUtilities::isV2Toy(const std::string& name)
{
    return isTypeV2Toy(toyTypeFromName(name));
}

std::string KDRUtilities::getApiCommandErrorDescriptionFromCode(int32_t code)
{
    // Codes 0 to 10 have a name; 11 and above, and negative ones, get the fallback text.
    if (code < 0 || static_cast<std::size_t>(code) >= responseCodeNames.size()) {
        return "API_ERROR_UNKNOWN";
    }
    return responseCodeNames[static_cast<std::size_t>(code)];
}
