/*
 * Writes a JSON value as compact bytes, after ruling out what JSON text cannot carry. The
 * structure and its numbers are checked first, and bad text is discovered only while writing.
 * Either failure reaches the caller as none, with one warning logged.
 */
#include "sdk/core/KDRUtilities.h"

#include "sdk/core/KDRLogger.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// JSON has no spelling for infinities or NaN; writing them as null would change the document.
bool numbersAreFinite(const nlohmann::json& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    // Recurses into arrays and object values, so a NaN at any depth rejects the whole document.
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!numbersAreFinite(element)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> compactText(const nlohmann::json& object)
{
    if (!object.is_structured() || !numbersAreFinite(object)) {
        return std::nullopt;
    }
    try {
        // dump throws on invalid UTF-8 by default; the catch turns that into none.
        return object.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // text that is not UTF-8
    }
}

}  // namespace

std::optional<KDRUtilities::Bytes> KDRUtilities::serializeToJson(const nlohmann::json& object)
{
    KDRLogger& log = KDRLogger::loggerWithName("KDRUtilities");
    const auto text = compactText(object);
    if (!text) {
        log.logWarning("Unable to serialize data to JSON");
        return std::nullopt;
    }
    log.logInfo("Serialized json: " + *text);
    return Bytes(text->begin(), text->end());
}
