#include "app/account/AccountManager.h"

#include "app/platform/Futures.h"
#include "app/platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

AccountManager& AccountManager::sharedInstance() {
    static AccountManager* const manager = new AccountManager(UserDefaults::standard());  // lives as long as the process
    return *manager;
}

AccountManager::AccountManager(UserDefaults& defaults) : defaults_(defaults) { loadSettings(); }

void AccountManager::loadSettings() {
    const QJsonDocument stored = QJsonDocument::fromJson(defaults_.string(guestSettingsKey).toUtf8());
    if (stored.isObject()) {
        settings_ = std::make_shared<SettingsModel>(SettingsModel::fromDictionary(stored.object().toVariantMap()));
        return;
    }
    saveSettings(std::make_shared<SettingsModel>());
}

QFuture<void> AccountManager::saveSettings(const std::shared_ptr<SettingsModel>& settings) {
    if (settings) {
        // As JSON text, which a person can read in the settings file.
        const QJsonDocument record(QJsonObject::fromVariantMap(settings->dictionary()));
        defaults_.setString(guestSettingsKey, QString::fromUtf8(record.toJson(QJsonDocument::Compact)));
        settings_ = settings;
    }
    return Futures::ready();
}

}  // namespace kuldar
