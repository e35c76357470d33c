#pragma once

#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/app/shell/settings/SettingsTestEnvironment.h"
#include "tests/support/Click.h"
#include "tests/support/RecordingUrlOpener.h"

#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/SpeechVoice.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/screens/ScreenScenes.h"
#include "app/shell/settings/SettingsScenes.h"
#include "app/shell/settings/SpeechVoicesViewController.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/ui/popups/base/PopupScenes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kuldar::test {

// Build machines have no voices: the tests bring their own.
class FakeVoices : public SpeechVoiceSource {
public:
    explicit FakeVoices(QList<SpeechVoice> voices = {}) : voices_(std::move(voices)) {}
    QList<SpeechVoice> voices() const override { return voices_; }
    QLocale currentLanguage() const override { return QLocale(QLocale::English, QLocale::UnitedStates); }

    // A voice of our identifiers ("engine:locale:name"), or with the identifier given.
    static SpeechVoice voice(const QString& name, const QString& locale, const QString& identifier = {}) {
        return {name, identifier.isEmpty() ? SpeechVoice::makeIdentifier("flite", QLocale(locale), name) : identifier,
                QLocale(locale)};
    }

private:
    QList<SpeechVoice> voices_;
};

// The settings' screens, pickers and popups registered as at start, a fake voice list and a
// recording browser, no preference of the settings stored and no managed file; the real managed
// configuration manager reads the suite's own system folder.
class SettingsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Analytics::setShared(settingsVocabulary());
        clearPreferences();
        forgetManagedFile();
        PopupScenes::registerScenes(SceneRegistry::shared());
        ScreenScenes::registerScenes(SceneRegistry::shared());
        SettingsScenes::registerScenes(SceneRegistry::shared());
        SpeechVoicesViewController::installVoiceSource(&voices);
    }
    void TearDown() override {
        window.reset();
        settle();
        SpeechVoicesViewController::installVoiceSource(nullptr);
        TargetPlatformHelper::setChoiceListed(false);
        Device::setDesktopForTesting(true);
        forgetManagedFile();
        clearPreferences();
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }

    // The school's file, read at once (the manager also sees it change, later).
    static void writeManagedFile(const QByteArray& json) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(managedConfigurationFile()).path()));
        QFile file(managedConfigurationFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        AppConfigManager::shared().reload();
    }
    // A removed file keeps its values in force until the next start; a test starts afresh.
    static void forgetManagedFile() {
        QFile::remove(managedConfigurationFile());
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
    }

    static void clearPreferences() {
        for (UserDefaultKey key : allUserDefaultKeys) UserDefaults::standard().remove(rawValue(key));
    }

    // The events reported so far as the analytics service gets them ("Page blog Viewed" for a
    // screen), each with its properties ("key=value"), and forgets them.
    QStringList takeEvents() {
        QStringList events;
        for (const RecordingAnalyticsClient::Event& event : client.events) {
            QStringList properties;
            for (auto property = event.properties.cbegin(); property != event.properties.cend(); ++property)
                properties.append(property.key() + QLatin1Char('=') + property.value().toString());
            events.append(properties.isEmpty() ? event.name : event.name + QLatin1Char(' ') + properties.join(QLatin1Char(',')));
        }
        client.events.clear();
        return events;
    }

    static std::shared_ptr<const Analytics> settingsVocabulary() {
        const QVariantMap pages{{"page", "Page"},       {"viewed", "Viewed"},
                                {"settings", "Settings"}, {"acknowledgements", "Acknowledgements"},
                                {"javascriptWiki", "JavaScript Wiki"}, {"blog", "Blog"},
                                {"troubleshooting", "Troubleshooting"}};
        const QVariantMap events{{"findMyRobotSettingsToggle", "Find My Robot Toggled"},
                                 {"activityTextToSpeechSettingsToggle", "Activity TTS Toggled"}};
        const QVariantMap keys{{"toggleSetting", "Setting"}};
        const QVariantMap values{{"on", "On"}, {"off", "Off"}};
        return std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    void clickAt(QPoint point) {
        test::clickAt(*window, point);
        settle();
    }
    // A click in the middle of a widget of the shown window.
    void clickOn(const QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        clickAt(widget->mapTo(window.get(), widget->rect().center()));
    }

    FakeVoices voices;
    InstalledUrlOpener browser;
};

}  // namespace kuldar::test
