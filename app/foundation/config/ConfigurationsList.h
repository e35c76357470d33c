#pragma once

#include "app/foundation/config/ConfigModel.h"
#include "app/foundation/config/WebSites.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kuldar {

// The configurations list: the ConfigModel entry of each server environment by name, and the
// maker's web sites. The resource bundle ships one ("Configurations.json", every host under the
// reserved ".invalid" domain); a list in the user's configuration folder ("configurations.json",
// the same format) replaces it whole. The file is a JSON object:
//
//   {"Configurations": {"Production": {<ConfigModel fields>}, ...},
//    "WebSites": {"productHost": ..., "educationHost": ..., "supportHost": ..., "appStoreURL": ...,
//                 "documentationHost": ..., "javascriptWikiURL": ..., "blogURL": ...,
//                 "troubleshootingURL": ..., "deepLinkHost": ..., "qrCodeHelpURL": ...}}
class ConfigurationsList {
public:
    static inline const QString resourceName = QStringLiteral("Configurations");
    static inline const QString userFileName = QStringLiteral("configurations.json");

    // The list in force: the user's when there is one, else the bundle's. A list that is missing
    // or cannot be read is reported with one log line; a user's list that cannot be read gives
    // way to the bundle's, and without either the list is empty.
    static ConfigurationsList loadInstalled();
    // Throws Error when the file cannot be read or is not such an object.
    static ConfigurationsList fromFile(const QString& path);
    static ConfigurationsList fromJson(const QJsonObject& document);
    // Where a user's list is looked for.
    static QString userListPath();

    // A run against a service of its own (the simulated school): every entry's service, content-pack
    // and cloud-configuration addresses become that service's, and its content-pack key the one
    // given (when one is), without any file being edited. None restores the lists' own addresses.
    // The web sites' activation page follows (see webSites).
    static void serveEveryEnvironmentFrom(const std::optional<QString>& baseUrl, const QString& contentPackKey = {});

    // The entry of that name; none when there is none or it lacks a required field.
    std::optional<ConfigModel> configuration(const QString& name) const;
    // The entry of that name as the list has it (empty when there is none), for the optional
    // fields only one subsystem reads (the sign-in's, SignInConfiguration).
    QJsonObject entry(const QString& name) const { return configurations_.value(name).toObject(); }
    QStringList names() const { return configurations_.keys(); }
    // The lists' web sites; run against a service of its own, the page on activating an account is
    // that service's ("help/activate-account"), as its accounts are activated there.
    WebSites webSites() const;

private:
    QJsonObject configurations_;
    WebSites webSites_;
};

}  // namespace kuldar
