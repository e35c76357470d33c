#pragma once

#include "app/analytics/AnalyticsKeySource.h"
#include "app/platform/HttpClient.h"
#include "app/foundation/config/CloudConfigModel.h"
#include "app/foundation/config/ConfigModel.h"
#include "app/foundation/config/WebSites.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// The process's configuration: the active server environment's entry of the configurations list
// (ConfigurationsList) with the service addresses built from it, the maker's web sites, the
// cloud configuration document downloaded at start (with the copy the bundle ships as its
// fallback). The application's look is AppAppearance's, which the shell applies after it. Main
// thread only.
//
// Without an active entry (a name the list lacks, or an incomplete entry) configModel() is none
// and every address builder gives none.
class ConfigManager : public QObject, public AnalyticsKeySource {
    Q_OBJECT
public:
    static constexpr quint32 defaultMaxFramesPerAnimation = 600;
    static constexpr quint32 defaultMaxTotalFrames = 1000;
    static inline const QString errorDomain = QStringLiteral("ConfigManager");

    // The one manager, made on first use (the shell makes it first thing at start).
    static ConfigManager& sharedInstance();

    // Activates the configuration the resource bundle's information list names.
    explicit ConfigManager(QObject* parent = nullptr);
    ~ConfigManager() override;

    // Reads the configurations list again and makes its entry `name` the active one. Addresses
    // built afterwards are the new environment's.
    void updateWithActiveConfig(const QString& name);

    const std::optional<ConfigModel>& configModel() const { return configModel_; }
    void setConfigModel(const std::optional<ConfigModel>& model) { configModel_ = model; }
    const std::optional<CloudConfigModel>& cloudConfigModel() const { return cloudConfigModel_; }
    void setCloudConfigModel(const std::optional<CloudConfigModel>& model) { cloudConfigModel_ = model; }
    // The sites of the list read last.
    const WebSites& webSites() const { return webSites_; }

    // The service's addresses, from the active serverBaseURL (which ends in "/").
    std::optional<QString> serverAPIURLString() const;    // base + "api/v1"
    std::optional<QString> serverAPIURLStringV2() const;  // base + "api/v2"
    std::optional<QString> signUpURLString() const;
    std::optional<QString> forgotPasswordURLString() const;
    std::optional<QString> activityURLString() const;
    std::optional<QString> userSettingsURLString() const;
    std::optional<QString> userProfileURLString() const;
    std::optional<QString> createClassURLString() const;
    std::optional<QString> manageClassesURLString() const;  // the same address as createClassURLString
    // The base as users read it: without "https://" and without slashes at either end.
    std::optional<QString> userFriendlyServerUrl() const;
    // The application's page in the application store, the same in every environment.
    std::optional<QString> itunesURLString() const;
    // The language the service should answer in: the string table's translation of "en".
    static QString languageCode();

    // Downloads the cloud configuration of the active entry (always from the network, without
    // cookies) and keeps it; when the download fails, the bundle's copy (loadEmbeddedConfigFile)
    // takes its place. Fails only when both fail. A reply that is JSON but no object keeps no
    // document and still succeeds. A download started later wins over one still under way.
    QFuture<void> downloadConfig();
    // The copy of the cloud configuration that the bundle ships, named by the active entry's
    // configFilename; none, with one log line, when it is missing or cannot be read.
    std::optional<CloudConfigModel> loadEmbeddedConfigFile() const;

    quint32 maxFramesPerAnimation() const;
    quint32 maxTotalFrames() const;
    // Whether this build is the newest the document knows of (yes without a document).
    bool hasLatestVersion() const { return hasLatestVersion(applicationBuildNumber()); }
    bool hasLatestVersion(qint64 buildNumber) const;
    // Whether the service platform's API version is at least "2.0.0" (no without one).
    bool isEqualOrGreaterThanRequiredVersion() const;
    static qint64 applicationBuildNumber();

    // The active entry's key for the analytics service; none when there is no entry or no key.
    std::optional<QString> analyticsApiKey() const override;

private:
    std::optional<QString> fromBase(const QString& path) const;
    void fallBack(int download, const std::shared_ptr<QPromise<void>>& promise, const Error& error);

    std::optional<ConfigModel> configModel_;
    std::optional<CloudConfigModel> cloudConfigModel_;
    WebSites webSites_;
    HttpClient http_;
    int downloads_ = 0;  // the number of the latest download; earlier ones keep nothing
};

}  // namespace kuldar
