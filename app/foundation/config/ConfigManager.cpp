/*
 * Holds the active server environment and the cloud configuration, and answers questions from
 * them. Activating a name replaces the environment entry and the web sites, from which the
 * addresses are built on request. A download then uses that entry's address and stores the
 * resulting document, or the bundled copy if it fails; the frame limits and version checks read
 * whichever document is held. Downloads are numbered, so an overtaken one completes its own future
 * without touching the stored document.
 */
#include "app/foundation/config/ConfigManager.h"

#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/JsonFile.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/BundleInfo.h"
#include "app/foundation/config/ConfigurationsList.h"
#include "app/foundation/config/VersionCompare.h"
#include "app/platform/ResourceBundle.h"

#include <QDir>
#include <QPromise>

#ifndef KQ_BUILD_NUMBER
// A build without a number counts as build 0, which is behind any document that names a build
// above 0.
#define KQ_BUILD_NUMBER 0
#endif

namespace kuldar {

namespace {
const QString requiredApiVersion = QStringLiteral("2.0.0");
}  // namespace

ConfigManager& ConfigManager::sharedInstance() {
    static ConfigManager* const manager = new ConfigManager;  // readers may ask until the process ends
    return *manager;
}

ConfigManager::ConfigManager(QObject* parent) : QObject(parent) {
    updateWithActiveConfig(BundleInfo::value(BundleInfo::configurationKey));
}

ConfigManager::~ConfigManager() = default;

// The previous entry is dropped even when the new name is not found. The cloud document is left as
// it is, so it stays that of the earlier environment until the next download.
void ConfigManager::updateWithActiveConfig(const QString& name) {
    const ConfigurationsList list = ConfigurationsList::loadInstalled();
    configModel_ = list.configuration(name);
    webSites_ = list.webSites();
    // Silent when the list has no names at all, since the warning is about one entry missing from
    // a list that has others.
    if (!configModel_ && !list.names().isEmpty())
        qWarning("The configurations list has no complete entry \"%s\": the service addresses are unknown.", qPrintable(name));
}

std::optional<QString> ConfigManager::fromBase(const QString& path) const {
    if (!configModel_) return std::nullopt;
    // The parts are joined as they are, so the base has to end in a slash and the path must not
    // start with one.
    return configModel_->serverBaseURL + path;
}

std::optional<QString> ConfigManager::serverAPIURLString() const { return fromBase(QStringLiteral("api/v1")); }
std::optional<QString> ConfigManager::serverAPIURLStringV2() const { return fromBase(QStringLiteral("api/v2")); }
std::optional<QString> ConfigManager::signUpURLString() const { return fromBase(QStringLiteral("account/sign_up/")); }
std::optional<QString> ConfigManager::forgotPasswordURLString() const { return fromBase(QStringLiteral("account/forgot_password/")); }
std::optional<QString> ConfigManager::activityURLString() const { return fromBase(QStringLiteral("vorins/category")); }
std::optional<QString> ConfigManager::userSettingsURLString() const { return fromBase(QStringLiteral("user_settings")); }
std::optional<QString> ConfigManager::createClassURLString() const { return fromBase(QStringLiteral("family")); }
std::optional<QString> ConfigManager::manageClassesURLString() const { return fromBase(QStringLiteral("family")); }

std::optional<QString> ConfigManager::userProfileURLString() const {
    const std::optional<QString> settings = userSettingsURLString();
    if (!settings) return std::nullopt;
    // The settings address has no slash at its end, so this part brings its own, giving
    // "user_settings/profile" after the base.
    return *settings + QStringLiteral("/profile");
}

std::optional<QString> ConfigManager::userFriendlyServerUrl() const {
    if (!configModel_) return std::nullopt;
    QString shown = configModel_->serverBaseURL;
    shown.remove(QStringLiteral("https://"));
    // The two ends move inwards until they meet something other than a slash: "//name/" gives
    // "name", and a text of slashes alone gives an empty one.
    qsizetype start = 0;
    qsizetype end = shown.size();
    while (start < end && shown[start] == QLatin1Char('/')) ++start;
    while (end > start && shown[end - 1] == QLatin1Char('/')) --end;
    return shown.mid(start, end - start);
}

std::optional<QString> ConfigManager::itunesURLString() const {
    // Read from the web sites, not the active entry, so this address can be there when the others
    // are none.
    if (webSites_.appStoreURL.isEmpty()) return std::nullopt;
    return webSites_.appStoreURL;
}

QString ConfigManager::languageCode() { return localized(QStringLiteral("en")); }

QFuture<void> ConfigManager::downloadConfig() {
    // If a second download starts before the first has answered, the first holds 1 while
    // downloads_ is 2, and its result is not stored.
    const int download = ++downloads_;
    // QPromise cannot be copied, so the handlers below share one through the pointer, which also
    // keeps it alive until one of them has run.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    const QUrl address = configModel_ ? QUrl(configModel_->configServerURL) : QUrl();
    // QUrl accepts a relative address as valid, so the scheme is tested separately. The future
    // returned from this branch is already finished.
    if (!address.isValid() || address.scheme().isEmpty()) {
        fallBack(download, promise,
                 Error(errorDomain, 1, localized(QStringLiteral("The configuration has no address for the cloud configuration."))));
        return future;
    }
    HttpRequest request;
    request.url = address;
    // An answer that is not JSON falls back too; a request cut off with the manager cancels.
    Futures::handle(
        http_.send(request), this,
        [this, download, promise](const HttpResponse& response) {
            const QJsonValue document = HttpClient::jsonValue(response);
            // Stored before the promise finishes, so whoever continues on the future finds the new
            // document in place.
            if (download == downloads_) cloudConfigModel_ = CloudConfigModel::fromJson(document);
            promise->finish();
        },
        [this, download, promise](const Error& error) { fallBack(download, promise, error); },
        [promise] {
            // Cancelling alone does not finish the future, so finish() has to follow.
            promise->future().cancel();
            promise->finish();
        });
    return future;
}

// The copy is loaded even for an overtaken download, because it decides whether that download's
// future fails. For the latest download a missing copy also clears the document held before. The
// exception passed on is the download's error, and it must be set before finish(), after which the
// promise takes no more results.
void ConfigManager::fallBack(int download, const std::shared_ptr<QPromise<void>>& promise, const Error& error) {
    const std::optional<CloudConfigModel> embedded = loadEmbeddedConfigFile();
    if (download == downloads_) cloudConfigModel_ = embedded;
    if (!embedded) promise->setException(std::make_exception_ptr(error));
    promise->finish();
}

std::optional<CloudConfigModel> ConfigManager::loadEmbeddedConfigFile() const {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    const QString name = configModel_ ? configModel_->configFilename : QString();
    if (name.isEmpty()) return std::nullopt;  // no active entry, reported when it was read
    const QString path = bundle ? bundle->pathForResource(name, QStringLiteral("json")) : QString();
    if (path.isEmpty()) {
        qWarning("The resource bundle has no copy of the cloud configuration \"%s.json\".", qPrintable(name));
        return std::nullopt;
    }
    try {
        return CloudConfigModel::fromJson(JsonFile::readObject(QDir::toNativeSeparators(path), QStringLiteral("cloud configuration copy"), 33));
    } catch (const Error& error) {
        qWarning("%s.", qPrintable(error.message()));
        return std::nullopt;
    }
}

quint32 ConfigManager::maxFramesPerAnimation() const {
    // The default applies only while no document is held; a document without this key gives 0, not
    // 600.
    return cloudConfigModel_ ? cloudConfigModel_->matrixAnimFrameLimit : defaultMaxFramesPerAnimation;
}

quint32 ConfigManager::maxTotalFrames() const {
    return cloudConfigModel_ ? cloudConfigModel_->matrixAnimTotalFrameLimit : defaultMaxTotalFrames;
}

bool ConfigManager::hasLatestVersion(qint64 buildNumber) const {
    if (!cloudConfigModel_) return true;
    // A document that names no build counts as 0. With 412 as the newest, build 411 is behind,
    // while 412 and 413 pass.
    const qint64 newest = cloudConfigModel_->version && cloudConfigModel_->version->ios ? cloudConfigModel_->version->ios->code : 0;
    return buildNumber >= newest;
}

bool ConfigManager::isEqualOrGreaterThanRequiredVersion() const {
    const QString version = cloudConfigModel_ && cloudConfigModel_->platform ? cloudConfigModel_->platform->apiVersion : QString();
    // The required version comes first, so zero or less means that the service's version is equal
    // or higher.
    return compareVersions(requiredApiVersion, version) <= 0;
}

qint64 ConfigManager::applicationBuildNumber() { return KQ_BUILD_NUMBER; }

std::optional<QString> ConfigManager::analyticsApiKey() const {
    // An entry may carry an empty key, since reading it asks only for a text, so emptiness is
    // tested here.
    if (!configModel_ || configModel_->analyticsApiKey.isEmpty()) return std::nullopt;
    return configModel_->analyticsApiKey;
}

}  // namespace kuldar
