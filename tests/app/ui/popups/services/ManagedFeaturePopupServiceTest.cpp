/*
 * Checks when the service warns that a feature is managed. Each case writes settings into the
 * shared configuration manager, calls showWith, and compares the answer with the popup and the
 * dimming on screen. Scene registry and configuration are shared objects, so scenes are registered
 * before each test and the default settings return after it.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

using namespace kuldar;

namespace {

class ManagedFeaturePopupServiceTest : public test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        PopupScenes::registerScenes(SceneRegistry::shared());
        service.setCompletion([this] { ++completions; });
    }
    void TearDown() override {
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
        PopupFixture::TearDown();
    }

    ManagedFeaturePopupService service{AppConfigManager::shared()};
    int completions = 0;
};

struct Case {
    AppConfigType type;
    std::optional<AppConfigValue> managed;  // none: the configuration holds nothing for it
    bool warns;
};

TEST_F(ManagedFeaturePopupServiceTest, WarnsWhenTheConfigurationControlsTheFeature) {
    using enum AppConfigOptionValue;
    // Forced options warn in either direction, and a boolean warns when false. A missing entry
    // counts as controlled for both kinds. AllowUserControl is no pass for every type:
    // GoogleSignIn still warns with it.
    const Case cases[] = {
        {AppConfigType::FindMyRobotToggle, ForceOff, true},
        {AppConfigType::GettingStartedToggle, ForceOn, true},
        {AppConfigType::ActivityTTSToggle, AllowUserControl, false},
        {AppConfigType::FindMyRobotToggle, std::nullopt, true},
        {AppConfigType::CommunityActivitiesTab, true, false},
        {AppConfigType::CommunityActivitiesTab, false, true},
        {AppConfigType::CommunityActivitiesTab, std::nullopt, true},
        {AppConfigType::GoogleSignIn, AllowUserControl, true},
        {AppConfigType::AccountCreation, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        AppConfigManager::Settings settings;
        // For a case without a value the key is left out altogether, which differs from storing
        // false.
        if (c.managed) settings.insert(rawValue(c.type), *c.managed);
        AppConfigManager::shared().setSettings(settings);
        // Forgets the previous round's popup, so that popup() below can only report this round's.
        service.setPopup(nullptr);

        EXPECT_EQ(service.showWith(c.type), c.warns);
        settle();
        auto* warning = qobject_cast<PopupViewControllerAnimation*>(service.popup());
        EXPECT_EQ(warning != nullptr, c.warns);
        EXPECT_EQ(dimmingViews().size(), c.warns ? 1 : 0);
        if (!warning) continue;
        EXPECT_EQ(warning->animationTitleLabel()->text(), "This Feature is Managed");
        ASSERT_EQ(warning->buttons().size(), 1);
        // The popup is deleted once dismissed, so a QPointer watches it, and settle has to run
        // before the pointer is tested.
        QPointer<PopupViewControllerAnimation> shown = warning;
        warning->buttons().at(0)->buttonPressed();
        settle();
        EXPECT_FALSE(shown) << "dismissed, and gone";
        EXPECT_TRUE(dimmingViews().isEmpty());
    }
    EXPECT_EQ(completions, 0) << "the warning's button reports nothing";
}

TEST_F(ManagedFeaturePopupServiceTest, WarnsWithoutAPopupWhenTheFactoryHasNoneAndShowDoesNothing) {
    service.show();
    EXPECT_EQ(service.popup(), nullptr);
    // Replaces the popup's scene with a plain ViewController, which the service cannot use as its
    // warning. The answer is still true, because it tells whether the feature is managed and not
    // whether a popup appeared.
    SceneRegistry::shared().registerScene(Storyboard::popupsName, QStringLiteral("AnimationTitleTop"),
                                          [] { return new ViewController; });
    // Empty settings leave CleverSignIn without an entry, which is enough to count as managed.
    AppConfigManager::shared().setSettings({});
    EXPECT_TRUE(service.showWith(AppConfigType::CleverSignIn));
    EXPECT_EQ(service.popup(), nullptr);
    EXPECT_TRUE(dimmingViews().isEmpty());
}

}  // namespace
