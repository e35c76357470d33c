/*
 * Puts the process-wide state that screens depend on into a known condition before each test and
 * restores it afterwards: animator, analytics vocabulary, crash reporter and stored theme.
 * Reported screen views end up in a recording client, from which tests take them. A derived
 * fixture calls this SetUp before its own steps and this TearDown after them.
 */
#pragma once

#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/ui/kit/views/WindowFixture.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/platform/Animator.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/screens/ThemeManager.h"

#include <QStringList>

namespace kuldar::test {

// Screens of the application in a window (see WindowFixture), animations finishing at once, the
// real analytics manager reporting to a recording client, and no theme stored.
class ScreensFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
        Analytics::setShared(vocabulary());
        AnalyticsManager::sharedInstance().setCrashReporter(&reporter);
        // The stored value goes first because setDefaults() reads it: in the other order the
        // manager would keep the theme of an earlier test.
        UserDefaults::standard().remove(rawValue(UserDefaultKey::theme));
        ThemeManager::shared().setDefaults();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        // The reporter is a member of the fixture, so the manager must stop pointing to it before
        // the fixture is destroyed.
        AnalyticsManager::sharedInstance().setCrashReporter(&CrashReporter::shared());
        Analytics::setShared(nullptr);
        UserDefaults::standard().remove(rawValue(UserDefaultKey::theme));
        ThemeManager::shared().setDefaults();
        Animator::setMode(Animator::Mode::Immediate);
    }

    // The screen views reported so far, as the pages' words, and forgets them.
    QStringList takeScreenViews() {
        QStringList views;
        for (const RecordingAnalyticsClient::Event& event : client.events) views.append(event.name);
        client.events.clear();
        return views;
    }

    // Expected event names are built from these words, with the page's word in lower case:
    // myPrograms is reported as "Page my programs Viewed".
    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"settings", "Settings"},
                                {"myPrograms", "My Programs"}, {"driving", "Driving"}};
        const QVariantMap keys{{"robot", "Robot"}, {"online", "Online"}};
        const QVariantMap values{{"yes", "Yes"}, {"no", "No"}, {"none", "None"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    RecordingAnalyticsClient client;
    // Declared after the client it points to: members are destroyed in reverse order, so the
    // installation ends while the client still exists.
    InstalledClient installed{&client};
    TemporaryCrashReporter reporter;
};

}  // namespace kuldar::test
