/*
 * Loads the list of server environments from a file and answers lookups in it by name.
 * loadInstalled picks the file, fromFile reads it and checks its outline, and fromJson keeps the
 * "Configurations" object raw, so an entry becomes a ConfigModel only when configuration() asks
 * for it and one bad entry does not spoil the others. The serving base and key belong to the
 * process, not to a list: setting them also acts on lists already loaded, while models handed out
 * earlier keep their addresses.
 */
#include "app/foundation/config/ConfigurationsList.h"

#include "app/platform/Error.h"
#include "app/platform/JsonFile.h"
#include "app/platform/ResourceBundle.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kuldar {

namespace {

const QString what = QStringLiteral("configurations list");
constexpr int malformedCode = 31;

std::optional<ConfigurationsList> readReporting(const QString& path, const char* instead) {
    try {
        return ConfigurationsList::fromFile(path);
    } catch (const Error& error) {
        qWarning("%s; %s.", qPrintable(error.message()), instead);
        return std::nullopt;
    }
}

}  // namespace

QString ConfigurationsList::userListPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(userFileName);
}

ConfigurationsList ConfigurationsList::loadInstalled() {
    const QString user = userListPath();
    if (QFileInfo::exists(user)) {
        // A user's list that fails to load falls through to the shipped one; the two are never
        // merged.
        if (auto list = readReporting(QDir::toNativeSeparators(user), "the shipped list is used instead")) return *list;
    }
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    const QString shipped = bundle ? bundle->pathForResource(resourceName, QStringLiteral("json")) : QString();
    if (shipped.isEmpty()) {
        qWarning("The resource bundle has no configurations list (%s.json): the service addresses are unknown.",
                 qPrintable(resourceName));
        return {};
    }
    return readReporting(QDir::toNativeSeparators(shipped), "the service addresses are unknown").value_or(ConfigurationsList());
}

ConfigurationsList ConfigurationsList::fromFile(const QString& path) {
    const QJsonObject document = JsonFile::readObject(path, what, malformedCode);
    // fromJson would take a missing or mistyped object for an empty list, so the file is refused
    // here, where the error can still name its path.
    if (!document.value(QLatin1String("Configurations")).isObject())
        throw JsonFile::malformed(path, what, malformedCode, QStringLiteral("it has no \"Configurations\" object"));
    return fromJson(document);
}

ConfigurationsList ConfigurationsList::fromJson(const QJsonObject& document) {
    ConfigurationsList list;
    list.configurations_ = document.value(QLatin1String("Configurations")).toObject();
    list.webSites_ = WebSites::fromJson(document.value(QLatin1String("WebSites")).toObject());
    return list;
}

namespace {

std::optional<QString>& servingBase() {
    static std::optional<QString> base;  // main thread only, like the configuration it changes
    return base;
}

QString& servingKey() {
    static QString key;
    return key;
}

}  // namespace

void ConfigurationsList::serveEveryEnvironmentFrom(const std::optional<QString>& baseUrl, const QString& contentPackKey) {
    // The base must end in "/", because paths are appended to it as they are.
    servingBase() = baseUrl;
    servingKey() = baseUrl ? contentPackKey : QString();
}

WebSites ConfigurationsList::webSites() const {
    WebSites sites = webSites_;
    if (servingBase()) sites.emailAllowListURL = *servingBase() + QStringLiteral("help/activate-account");
    return sites;
}

std::optional<ConfigModel> ConfigurationsList::configuration(const QString& name) const {
    const QJsonValue entry = configurations_.value(name);
    if (!entry.isObject()) return std::nullopt;
    // The entry is checked before any address is replaced, so one without a required address gives
    // none even while a serving base is set.
    std::optional<ConfigModel> model = ConfigModel::fromJson(entry.toObject());
    if (model && servingBase()) {
        model->serverBaseURL = *servingBase();
        model->kuldarCMSURL = *servingBase();
        if (!servingKey().isEmpty()) model->kuldarCMSKey = servingKey();
        // With configFilename "school" this gives the base followed by "config/school.json".
        model->configServerURL = *servingBase() + QStringLiteral("config/") + model->configFilename + QStringLiteral(".json");
    }
    return model;
}

}  // namespace kuldar
