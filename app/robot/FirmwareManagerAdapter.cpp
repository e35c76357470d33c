/*
 * Puts the callback-based firmware manager behind the Qt-facing interface robot management uses.
 * Calls pass through to the wrapped manager, whose callbacks finish QFutures and whose standard
 * strings become QVariantMap entries. forApplication() gathers the real content, download, unzip
 * and path services; the constructor takes any set of services, and adds the optional-update
 * callback itself.
 */
#include "app/robot/FirmwareManagerAdapter.h"

#include "app/analytics/Analytics.h"
#include "app/content/cms/CMSContentLoader.h"
#include "app/content/cms/FirmwareContentPackClient.h"
#include "app/platform/firmware/NetworkFileDownloader.h"
#include "app/platform/firmware/QuaZipExtractor.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/platform/ResourceBundle.h"

#include <QDir>
#include <QPromise>
#include <QStandardPaths>

namespace kuldar {

namespace {

// The pointer to member picks which analytics key to look up. An entry is left out when either the
// key's word or the version is missing, so the map never holds an empty placeholder for them.
void insertVersion(QVariantMap& properties, std::optional<QString> PropertyKey::*key, const std::optional<std::string>& version) {
    const std::optional<QString> word = Analytics::word(key);
    if (word && version) properties.insert(*word, QString::fromStdString(*version));
}

}  // namespace

FirmwareManagerAdapter::FirmwareManagerAdapter(firmware::FirmwareManager::Services services) {
    // This replaces whatever callback the services came with. It captures this, so the adapter
    // must stay at one address while the manager lives. The handler is looked up at call time, so
    // it may be set after construction.
    services.setHasOptionalFirmwareUpdate = [this](bool hasUpdate) {
        if (optionalUpdateHandler_) optionalUpdateHandler_(hasUpdate);
    };
    manager_ = std::make_unique<firmware::FirmwareManager>(std::move(services));
}

std::unique_ptr<FirmwareManagerAdapter> FirmwareManagerAdapter::forApplication() {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // With no application data location, files go below the temporary directory, for example
    // /tmp/kuldar-quev/firmware.
    if (data.isEmpty()) data = QDir::tempPath() + QStringLiteral("/kuldar-quev");
    firmware::FirmwareManager::Services services{
        std::make_unique<FirmwareContentPackClient>(CMSContentLoader::sharedInstance()),
        std::make_unique<NetworkFileDownloader>(),
        std::make_unique<QuaZipExtractor>(),
        bundle ? std::filesystem::path((bundle->bundlePath() + QStringLiteral("/Firmware")).toStdString()) : std::filesystem::path(),
        std::filesystem::path((data + QStringLiteral("/firmware")).toStdString()),
        [](int robotType) -> std::optional<std::string> { return RobotTypeDictionary::robotStringForType(robotType).toStdString(); },
        {}};
    return std::make_unique<FirmwareManagerAdapter>(std::move(services));
}

QFuture<int> FirmwareManagerAdapter::checkForUpdates() {
    // QPromise cannot be copied, so a shared pointer lets the callback hold it; it also keeps the
    // promise alive after this function returns, until the manager lets go of the callback.
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    manager_->checkForUpdates([promise](int result) {
        // The result goes in before finish(), as a finished future takes no more results.
        promise->addResult(result);
        promise->finish();
    });
    // If the callback has already run, this future is simply finished with its result in place.
    return promise->future();
}

QVariantMap FirmwareManagerAdapter::analyticsDictionary() const {
    const firmware::FirmwareUpdateAnalytics found = manager_->firmwareUpdateInfo().analyticsDictionary();
    QVariantMap properties;
    const std::optional<QString> needsUpdate = Analytics::word(&PropertyKey::needsUpdate);
    const std::optional<QString> answer = Analytics::textFor(found.needsUpdate);
    // The answer is left out, not defaulted, when there is no word for it.
    if (needsUpdate && answer) properties.insert(*needsUpdate, *answer);
    insertVersion(properties, &PropertyKey::currentVersionNordic, found.currentVersionNordic);
    insertVersion(properties, &PropertyKey::latestVersionNordic, found.latestVersionNordic);
    insertVersion(properties, &PropertyKey::currentVersionST, found.currentVersionST);
    insertVersion(properties, &PropertyKey::latestVersionST, found.latestVersionST);
    return properties;
}

QFuture<void> FirmwareManagerAdapter::setupFirmwareUpdaterForRobot(const KDRToy& robot) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // There is no value to hand over; finishing is the whole signal, so callers read the outcome
    // from the robot's update job.
    manager_->setupFirmwareUpdaterForRobot(robot, [promise] { promise->finish(); });
    return promise->future();
}

}  // namespace kuldar
