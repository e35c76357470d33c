/*
 * Reads one environment's entry from JSON through two tables that pair each key with the field it
 * fills. The result is all or nothing: one bad value gives none instead of a half-filled model.
 */
#include "app/foundation/config/ConfigModel.h"

#include <QJsonValue>

#include <utility>

namespace kuldar {

std::optional<ConfigModel> ConfigModel::fromJson(const QJsonObject& entry) {
    ConfigModel model;
    // The pointers lead into the local model, so the loops fill it in place before it is returned.
    const std::pair<const char*, QString*> required[] = {
        {"environmentName", &model.environmentName},
        {"configServerURL", &model.configServerURL},
        {"configFilename", &model.configFilename},
        {"cleverClientID", &model.cleverClientID},
        {"analyticsApiKey", &model.analyticsApiKey},
        {"serverBaseURL", &model.serverBaseURL},
        {"googleClientID", &model.googleClientID},
        {"googleServerClientID", &model.googleServerClientID},
        {"kuldarCMSKey", &model.kuldarCMSKey},
        {"kuldarCMSEndpointTag", &model.kuldarCMSEndpointTag},
        {"virtualWorldUrl", &model.virtualWorldUrl},
        {"cleverUrl", &model.cleverUrl},
    };
    for (const auto& [key, field] : required) {
        const QJsonValue value = entry.value(QLatin1String(key));
        // A missing key reads as undefined and fails this test too; an empty text passes.
        if (!value.isString()) return std::nullopt;
        *field = value.toString();
    }
    const std::pair<const char*, QString*> optional[] = {
        {"cleverTROVDistrictID", &model.cleverTROVDistrictID},
        {"kuldarCMSURL", &model.kuldarCMSURL},
    };
    for (const auto& [key, field] : optional) {
        const QJsonValue value = entry.value(QLatin1String(key));
        // Absent or null leaves the field empty, but a number or an object here still rejects the
        // whole entry.
        if (value.isUndefined() || value.isNull()) continue;
        if (!value.isString()) return std::nullopt;
        *field = value.toString();
    }
    return model;
}

}  // namespace kuldar
