#include "app/foundation/core/AppConfigManager.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/ManagedConfigurationSource.h"
#include "app/foundation/core/ShellNotifications.h"

#include <QThread>

namespace kuldar {

AppConfigManager::AppConfigManager(UserDefaults& defaults, ManagedConfigurationSource* source, QObject* parent)
    : QObject(parent), source_(source), settings_(defaultSettings()) {
    source_->setParent(this);
    // Queued to this thread when the defaults are written elsewhere.
    connect(&defaults, &UserDefaults::changed, this, &AppConfigManager::reload);
    connect(source_, &ManagedConfigurationSource::changed, this, &AppConfigManager::reload);
    // A managed restriction holds from the start, not only after the first preference is written.
    reload();
}

AppConfigManager& AppConfigManager::shared() {
    // Never destroyed: readers may ask until the very end of the process.
    static AppConfigManager* const manager = new AppConfigManager(
        UserDefaults::standard(), new ManagedConfigurationSource(ManagedConfigurationSource::systemCandidates()));
    return *manager;
}

AppConfigManager::Settings AppConfigManager::defaultSettings() {
    Settings settings;
    for (AppConfigType type : allAppConfigTypes) {
        if (isOptionType(type))
            settings.insert(rawValue(type), AppConfigOptionValue::AllowUserControl);
        else
            settings.insert(rawValue(type), true);
    }
    return settings;
}

bool AppConfigManager::boolValueFor(AppConfigType type) const {
    const auto entry = settings_.constFind(rawValue(type));
    if (entry == settings_.constEnd()) return false;
    const bool* value = std::get_if<bool>(&entry.value());
    return value && *value;
}

AppConfigOptionValue AppConfigManager::optionValueFor(AppConfigType type) const { return optionValueFor(rawValue(type)); }

AppConfigOptionValue AppConfigManager::optionValueFor(const QString& key) const {
    const auto entry = settings_.constFind(key);
    if (entry == settings_.constEnd()) return AppConfigOptionValue::ForceOn;
    const AppConfigOptionValue* value = std::get_if<AppConfigOptionValue>(&entry.value());
    return value ? *value : AppConfigOptionValue::ForceOn;
}

void AppConfigManager::reload() {
    // The settings have no lock: they change on the thread that reads them.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &AppConfigManager::reload, Qt::QueuedConnection);
        return;
    }
    // Without a managed dictionary the last values stay: a configuration that was removed (or
    // broken) keeps its effect until the application restarts.
    if (const std::optional<QJsonObject> managed = source_->read()) apply(*managed);
}

// Unknown keys, option texts of another spelling and values of other kinds are passed over
// without a word, as the device management expects of a managed dictionary.
void AppConfigManager::apply(const QJsonObject& managed) {
    const QString community = rawValue(AppConfigType::CommunityActivitiesTab);
    const auto flagOf = [&](const Settings& settings) -> std::optional<bool> {
        const auto entry = settings.constFind(community);
        const bool* flag = entry == settings.constEnd() ? nullptr : std::get_if<bool>(&entry.value());
        return flag ? std::optional<bool>(*flag) : std::nullopt;
    };
    const std::optional<bool> before = flagOf(settings_);
    settings_ = applied(std::move(settings_), managed);
    const std::optional<bool> after = flagOf(settings_);
    if (before && after && *before != *after) NotificationCenter::defaultCenter().post(communityActivitiesTabConfigChanged);
}

AppConfigManager::Settings AppConfigManager::applied(Settings settings, const QJsonObject& managed) {
    for (auto entry = managed.constBegin(); entry != managed.constEnd(); ++entry) {
        const std::optional<AppConfigType> type = appConfigTypeFromRawValue(entry.key());
        if (!type) continue;
        const QJsonValue value = entry.value();
        std::optional<bool> flag;
        if (value.isBool()) flag = value.toBool();
        if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1)) flag = value.toDouble() == 1;
        if (flag && isOptionType(*type)) {
            // An administrator's true or false on a toggle forces it that way.
            settings.insert(entry.key(), *flag ? AppConfigOptionValue::ForceOn : AppConfigOptionValue::ForceOff);
        } else if (flag) {
            settings.insert(entry.key(), *flag);
        } else if (value.isString()) {
            if (const auto option = appConfigOptionValueFromManagedString(value.toString())) settings.insert(entry.key(), *option);
        }
    }
    return settings;
}

}  // namespace kuldar
