#pragma once

#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/ManagedConfigurationSource.h"
#include "app/foundation/core/ShellNotifications.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kuldar::test {

// Two system folders of the test's own, most important first, each with the application's
// folder but no managed file yet, and user defaults of the test's own.
class ManagedFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder_.filePath("first")));
        ASSERT_TRUE(QDir().mkpath(folder_.filePath("second")));
        NotificationCenter::defaultCenter().addObserver(communityActivitiesTabConfigChanged, &observer_,
                                                        [this](const Notification&) { ++communityTabChanges_; });
    }

    QString first() const { return folder_.filePath("first/" + ManagedConfigurationSource::fileName); }
    QString second() const { return folder_.filePath("second/" + ManagedConfigurationSource::fileName); }

    std::unique_ptr<AppConfigManager> makeManager() {
        return std::make_unique<AppConfigManager>(defaults_, new ManagedConfigurationSource({first(), second()}));
    }

public:
    // Written in place, as an editor without atomic saves does.
    static void write(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
protected:
    // Written beside and renamed over the old file, as most tools save.
    static void replace(const QString& path, const QByteArray& content) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        ASSERT_TRUE(file.commit());
    }

    // Any write of a preference makes the manager read the managed file again.
    void writeAPreference() { defaults_.setBool(QStringLiteral("somePreference"), true); }

    // "key=value; ..." in key order: failures show which entry differs.
    static QString describe(const AppConfigManager::Settings& settings) {
        QStringList entries;
        for (auto entry = settings.constBegin(); entry != settings.constEnd(); ++entry) {
            const AppConfigValue& value = entry.value();
            const QString text = std::holds_alternative<bool>(value)
                                     ? (std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false"))
                                     : managedString(std::get<AppConfigOptionValue>(value));
            entries.append(entry.key() + QLatin1Char('=') + text);
        }
        return entries.join(QStringLiteral("; "));
    }
    static AppConfigManager::Settings defaultsWith(const AppConfigManager::Settings& changes) {
        AppConfigManager::Settings settings = AppConfigManager::defaultSettings();
        for (auto change = changes.constBegin(); change != changes.constEnd(); ++change)
            settings.insert(change.key(), change.value());
        return settings;
    }

    QTemporaryDir folder_;
    UserDefaults defaults_{folder_.filePath("defaults.conf")};
    QObject observer_;
    int communityTabChanges_ = 0;
};

}  // namespace kuldar::test
