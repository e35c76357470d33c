#pragma once

#include "app/platform/SceneRegistry.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"
#include "app/ui/popups/special/PopupViewControllerPreference.h"
#include "app/ui/popups/special/PopupViewControllerVerify.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/app/ui/popups/factory/RecordingPopups.h"
#include "tests/app/ui/popups/special/SpecialPopupFixture.h"

namespace kuldar::test {

// The popup fixture with the popups' scenes registered as recording popups, links recorded among
// the effects, and the service at the configuration's shipped version (none).
class FactoryFixture : public SpecialPopupFixture {
protected:
    static void SetUpTestSuite() {
        SpecialPopupFixture::SetUpTestSuite();
        ConfigManager::sharedInstance();
    }

    void SetUp() override {
        SpecialPopupFixture::SetUp();
        UrlOpener::install(&effectOpener);
        registerRecordingScenes();
        effects().clear();
        RecordedConfiguration::reset();
        ConfigManager::sharedInstance().setCloudConfigModel(std::nullopt);
    }
    void TearDown() override {
        SpecialPopupFixture::TearDown();
        registerRecordingScenes();
        ConfigManager::sharedInstance().setCloudConfigModel(std::nullopt);
    }

    static void registerRecordingScenes() {
        SceneRegistry& registry = SceneRegistry::shared();
        PopupScenes::registerScenes(registry);
        SpecialPopupScenes::registerScenes(registry);
        recordAs<PopupViewControllerAnimation>(QStringLiteral("AnimationTitleTop"));
        recordAs<PopupViewControllerPreference>(PopupViewControllerPreference::sceneIdentifier);
        recordAs<PopupViewControllerVerify>(PopupViewControllerVerify::sceneIdentifier);
        recordAs<PopupViewControllerLegalAcceptance>(PopupViewControllerLegalAcceptance::sceneIdentifier);
    }
    template <typename T>
    static void recordAs(const QString& scene) {
        SceneRegistry::shared().registerScene(Storyboard::popupsName, scene,
                                              [] { return PopupViewController::make<Recording<T>>(); });
    }
    // The scene makes a popup of another class from now on.
    template <typename T>
    static void makeSceneA(const QString& scene) {
        SceneRegistry::shared().registerScene(Storyboard::popupsName, scene, [] { return PopupViewController::make<T>(); });
    }

public:
    // A caller block that records its marker among the effects.
    static ButtonInfo::Action block(const QString& marker) {
        return [marker] { effects().append(marker); };
    }

protected:
    // The service's interface version in the cloud configuration.
    static void setServiceVersion(const QString& version) {
        CloudConfigModel model;
        model.platform = PlatformModel{};
        model.platform->apiVersion = version;
        ConfigManager::sharedInstance().setCloudConfigModel(model);
    }

    // A popup the test owns (deleted at the end), shown over the window.
    template <typename T>
    T* keepShown(T* popup) {
        if (!popup) return nullptr;
        popups.append(popup);
        popup->showFromWindowAnimated();
        settle();
        return popup;
    }

    EffectUrlOpener effectOpener;
};

}  // namespace kuldar::test
