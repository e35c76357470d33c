/*
 * Puts the process-wide state that the entry screens read into a known condition and offers
 * helpers to open a screen and look at the result. SetUp() fills the scene registry, which open()
 * needs to make its screen and wrap it in a navigation stack on a new window. Tests then act, call
 * settle(), and read the stack, the popups or the recorded events. The queries on the stack and
 * the popups dereference the window, so they may be used only after a successful open().
 */
#pragma once

// The entry screens from their scenes in a stack on a window, over the real account, content and
// activity managers and the fake content service, with the analytics events recorded and the
// user defaults of the suite's temporary home.
#include "app/account/signin/OnboardingScenes.h"
#include "app/account/signin/SignInScenes.h"
#include "app/analytics/Analytics.h"
#include "app/platform/Animator.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/Window.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <memory>

namespace kuldar::test {

class OnboardingFixture : public ActivityManagerFixture {
protected:
    static inline const QString mainScene = QStringLiteral("NewMain");

    void SetUp() override {
        ActivityManagerFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
        Analytics::setShared(vocabulary());
        // User defaults and the shared account manager outlive a single test, so they are cleared
        // before each test as well as after it.
        forgetChoices();
        // Accepted, so that the terms' popup stays away unless a test asks for it.
        UserDefaults::standard().setBool(QStringLiteral("HasAcceptedLegalDocs"), true);
        SceneRegistry& scenes = SceneRegistry::shared();
        // Clearing first drops scenes and segues that an earlier user of the shared registry left
        // behind.
        scenes.clear();
        PopupScenes::registerScenes(scenes);
        SpecialPopupScenes::registerScenes(scenes);
        SignInScenes::registerScenes(scenes);
        OnboardingScenes::registerScenes(scenes);
        // A plain placeholder takes the place of the main screens, so mainOnTop() can tell that
        // the user got there without building them.
        scenes.registerScene(Storyboard::mainName, mainScene, [] { return new PlaceholderScreen(QStringLiteral("Main"), QString()); });
    }
    void TearDown() override {
        ProgressHud::dismiss();
        window.reset();
        // Events and queued work left over from the closed screens run here, while the registry
        // and the base fixture are still set up.
        settle();
        SceneRegistry::shared().clear();
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        forgetChoices();
        UserDefaults::standard().remove(QStringLiteral("HasAcceptedLegalDocs"));
        ActivityManagerFixture::TearDown();
    }
    static void forgetChoices() {
        for (const char* key : {"OnboardingType", "wasPastLandingScreens", "KeyEnableNoUserDataMode"})
            UserDefaults::standard().remove(QString::fromLatin1(key));
        // The shared account manager, which screens made by their scenes ask.
        if (AccountManager::sharedInstance().isLoggedIn()) (void)AccountManager::sharedInstance().logout();
        // A guest does not count as logged in, so the check above passes a guest by; removing the
        // key is what ends a guest's session. It comes after the logout, so nothing that call
        // might store under the key remains.
        UserDefaults::standard().remove(AccountManager::guestLoginKey);
    }
    void settle() {
        // Handling an event may queue work, and queued work may post events, so the two are
        // drained in turn. The fixed 20 turns let such chains run on but end the loop even if they
        // never stop; timers that are not yet due are not waited for.
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }

    // The scene in a stack on a fresh window, as the start-up shows the landing page.
    template <typename T>
    T* open(const QString& scene, const std::function<void(T&)>& before = {}) {
        auto* screen = SceneRegistry::shared().instantiateAs<T>(OnboardingScenes::storyboard, scene);
        // Returning here leaves the window of an earlier open() in place.
        if (!screen) return nullptr;
        if (before) before(*screen);
        // The earlier window is destroyed by this assignment, so screens obtained from a previous
        // open() must not be used afterwards.
        window = std::make_unique<Window>();
        // At this width the three school cards still have their full width of 260.
        window->resize(1024, 768);
        window->setRootViewController(new NavigationController(screen));
        window->show();
        window->makeKeyAndVisible();
        settle();
        return screen;
    }
    UINavigationController* stack() const { return qobject_cast<UINavigationController*>(window->rootViewController()); }
    ViewController* top() const { return stack() ? stack()->topViewController() : nullptr; }
    QString topScene() const { return top() ? top()->sceneIdentifier() : QString(); }
    // The storyboard is compared, not the scene, so any screen of the main storyboard counts.
    bool mainOnTop() const { return top() && top()->storyboardName() == Storyboard::mainName; }
    QList<PopupViewController*> popups() const { return window->findChildren<PopupViewController*>(); }

    // Names are matched without regard to case because they are sent in lower case: asking for
    // "Sign In Tapped" finds "sign in tapped".
    QList<RecordingAnalyticsClient::Event> events(const QString& name) const {
        QList<RecordingAnalyticsClient::Event> found;
        for (const RecordingAnalyticsClient::Event& event : client.events)
            if (event.name.compare(name, Qt::CaseInsensitive) == 0) found.append(event);
        return found;
    }

    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap events{{"classroomButtonClicked", "Classroom Button Clicked"},
                                 {"homeButtonClicked", "Home Button Clicked"},
                                 {"signInTapped", "Sign In Tapped"}};
        const QVariantMap keys{{"from", "From"}, {"type", "Type"}};
        const QVariantMap values{{"classroom", "Classroom"}, {"home", "Home"}, {"guest", "Guest"}, {"classcode", "Class Code"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", QVariantMap{}}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The analytics manager sends names and property keys in lower case.
    static QString property(const RecordingAnalyticsClient::Event& event, const QString& key) {
        // An absent property gives an empty string, and values come back in lower case, so "Guest"
        // has to be expected as "guest".
        return event.properties.value(key.toLower()).toString().toLower();
    }

    RecordingAnalyticsClient client;
    // Holds the address of client, so it must be declared after it: members are made in this order
    // and destroyed in reverse.
    InstalledClient installed{&client};
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
