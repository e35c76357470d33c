/*
 * Gives the special popup tests a known start: the kit's cells registered, a fixed set of
 * analytics words, a client that records events, and no stored legal agreement. A derived fixture
 * that overrides SetUp has to call this one before it builds a popup. Tests then read the recorded
 * events through toggleEvents, and TearDown clears the HUD and the agreement again.
 */
#pragma once

#include "app/analytics/Analytics.h"
#include "app/platform/UserDefaults.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/ui/popups/base/PopupFixture.h"

namespace kuldar::test {

// The popup fixture with the kit's cell layouts, analytics recorded over the words the special
// popups use, no legal agreement stored and no HUD left up.
class SpecialPopupFixture : public PopupFixture {
protected:
    // Hides the base's static function of the same name, so the base's has to be called here by
    // hand.
    static void SetUpTestSuite() {
        PopupFixture::SetUpTestSuite();
        KitCellLayouts::registerAll();
    }

    void SetUp() override {
        PopupFixture::SetUp();
        Analytics::setShared(vocabulary());
        // An agreement stored before the test would otherwise carry over into it.
        UserDefaults::standard().remove(LegalDocsAcceptance::hasAcceptedLegalDocsKey);
    }
    void TearDown() override {
        // The HUD goes, and is given time to settle, before the base takes its own set-up down.
        ProgressHud::dismiss();
        settle();
        PopupFixture::TearDown();
        UserDefaults::standard().remove(LegalDocsAcceptance::hasAcceptedLegalDocsKey);
    }

    // Maps the keys used in code to the words that are sent. A test can install a smaller set to
    // see what happens when a word is missing.
    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"noUserDataModeToggle", "no_user_data_mode_toggle"},
                                                      {"disableCommunityActivitiesTabToggle",
                                                       "disable_community_activities_tab_toggle"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"toggleSetting", "toggle_setting"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"on", "on"}, {"off", "off"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    // The events reported so far, as (name, toggle_setting).
    std::vector<std::pair<QString, QString>> toggleEvents() const {
        // An event without a toggle_setting appears with an empty second part and is not dropped.
        std::vector<std::pair<QString, QString>> events;
        for (const auto& event : analytics.events)
            events.emplace_back(event.name, event.properties.value(QStringLiteral("toggle_setting")).toString());
        return events;
    }

    // Declared before the installed client, which points to it. Members are destroyed in reverse
    // order, so the recorder outlives its installation.
    RecordingAnalyticsClient analytics;
    InstalledClient installed{&analytics};
};

}  // namespace kuldar::test
