#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kuldar {

// One entry of the configurations list: the addresses and identifiers of one server environment.
// Every field is required in the entry, as a text, except cleverTROVDistrictID and kuldarCMSURL.
struct ConfigModel {
    QString environmentName;
    QString configServerURL;
    QString configFilename;
    QString cleverClientID;
    QString cleverTROVDistrictID;  // empty when the entry has none
    QString analyticsApiKey;
    QString serverBaseURL;  // https, ending in "/": the URL builders append their paths to it
    QString googleClientID;
    QString googleServerClientID;
    QString kuldarCMSKey;
    QString kuldarCMSEndpointTag;
    QString kuldarCMSURL;  // the content-pack service's root; empty when the entry has none
    QString virtualWorldUrl;
    QString cleverUrl;

    // The entry's keys are the field names; none when a required one is missing or not a text.
    static std::optional<ConfigModel> fromJson(const QJsonObject& entry);

    friend bool operator==(const ConfigModel&, const ConfigModel&) = default;
};

}  // namespace kuldar
