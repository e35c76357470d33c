/*
 * Builds a configuration from one JSON object, all or nothing: a single bad entry makes the whole
 * result empty.
 */
#include "app/shell/config/ConfigModel.h"

#include <QJsonValue>

#include <utility>

namespace kuldar {

std::optional<ConfigModel> ConfigModel::fromJson(const QJsonObject& entry) {
    ConfigModel model;
    // Pairs each JSON key with the field of the local model it fills, so a new required string
    // needs just one more row.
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
        // A missing key reads as undefined and fails here too; an empty string passes, as only the
        // type is checked.
        if (!value.isString()) return std::nullopt;
        *field = value.toString();
    }
    const QJsonValue district = entry.value(QLatin1String("cleverTROVDistrictID"));
    // Absent and null both leave the field unset, but a number, say, rejects the entry.
    if (!district.isUndefined() && !district.isNull()) {
        if (!district.isString()) return std::nullopt;
        model.cleverTROVDistrictID = district.toString();
    }
    return model;
}

}  // namespace kuldar
