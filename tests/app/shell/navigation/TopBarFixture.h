/*
 * Surrounds the navigation container with fakes that a test sets beforehand and reads afterwards,
 * and opens the container above a first screen and the sign-in choice. The service and camera
 * fakes install themselves when the fixture is constructed, so they are in place before SetUp and
 * until after TearDown. Calls from the container end up in plain lists and counters, while
 * sign-outs and camera requests can be left open until the test settles them. The remaining
 * helpers read the result from the window: the top of the stack, what is presented, the popups and
 * the tracked events.
 */
#pragma once

#include "tests/app/shell/navigation/FakeMainScreenServices.h"
#include "tests/app/shell/navigation/NavContainerFixture.h"

#include "app/content/messages/MessageManager.h"
#include "app/platform/Error.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/UINavigationController.h"
#include "app/shell/navigation/CameraAuthorization.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "app/shell/navigation/NavContainerServices.h"
#include "app/ui/screens/NavigationController.h"
#include "app/account/signin/ChooseLoginViewController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QPromise>

#include <memory>

namespace kuldar::test {

// Robot, account and environment services as a test sets them, recording every call in order.
class FakeNavContainerServices : public NavContainerServices {
public:
    // The object installs itself for exactly its own lifetime; the destructor passes nullptr so
    // that no pointer to it stays behind. Two of these alive at once would disturb each other, as
    // destroying either one uninstalls whichever is current.
    FakeNavContainerServices() { NavContainerServices::install(this); }
    ~FakeNavContainerServices() override { NavContainerServices::install(nullptr); }

    bool isRobotConnected() const override { return robotConnected; }
    // Without a connection the name is empty, whatever connectedName holds, so a test only has to
    // switch robotConnected.
    QString robotName() const override { return robotConnected ? connectedName : QString(); }
    void getBatteryInfo() override { calls << "getBatteryInfo"; }
    void enableRobotBatteryPolling(bool enable) override { calls << (enable ? "polling on" : "polling off"); }
    std::optional<QString> currentClassName() const override { return className; }
    QFuture<void> logout() override { return signOut("logout"); }
    QFuture<void> logoutByTokenExpired() override { return signOut("logoutByTokenExpired"); }
    void updateWithActiveConfig(const QString& name) override { calls << "config " + name; }
    void downloadConfig() override { calls << "downloadConfig"; }
    // The state becomes part of the entry: state 2 is recorded as "filters 2".
    void setFilterOptionsInitializationState(int state) override { calls << QString("filters %1").arg(state); }
    void initializeFilterOptionsFromServer() override { calls << "initializeFilters"; }
    void setupRequestManager() override { calls << "setupRequestManager"; }

    // A held sign-out settles when the test says.
    void finishSignOut() {
        // Needs a sign-out that is still held. The promise is dropped once finished, so calling
        // this twice, or with holdSignOut off, would go through a null pointer.
        signOutPromise->finish();
        signOutPromise.reset();
    }
    // Settles a held sign-out with an error. The exception is stored before finish(), because a
    // promise that is finished takes no more results; the same precondition as for finishSignOut()
    // applies.
    void failSignOut(const Error& error) {
        signOutPromise->setException(error);
        signOutPromise->finish();
        signOutPromise.reset();
    }

    bool robotConnected = false;
    QString connectedName = QStringLiteral("ZU-0009");
    // Read at the moment of the sign-out, so it has to be set before the container asks for one;
    // setting it later does not hold back a future that is already finished.
    bool holdSignOut = false;
    std::optional<QString> className;
    QStringList calls;
    std::unique_ptr<QPromise<void>> signOutPromise;

private:
    // Both kinds of sign-out run through here and differ only in the name they record. A sign-out
    // begun while another is held replaces its promise, and Qt cancels the future of a promise
    // destroyed unfinished.
    QFuture<void> signOut(const char* name) {
        calls << name;
        signOutPromise = std::make_unique<QPromise<void>>();
        signOutPromise->start();
        // The future is taken before the promise can be finished, since finishSignOut() destroys
        // the promise. The caller then holds a future that is either already finished or still
        // running.
        QFuture<void> future = signOutPromise->future();
        if (!holdSignOut) finishSignOut();
        return future;
    }
};

// The camera permission as a test sets it; a request waits for the test's answer.
class FakeCameraAuthorization : public CameraAuthorization {
public:
    FakeCameraAuthorization() { CameraAuthorization::install(this); }
    ~FakeCameraAuthorization() override { CameraAuthorization::install(nullptr); }

    Status authorizationStatusForVideo() const override { return status; }
    // Keeps only the latest answer; a second request overwrites the first but is still counted.
    // The test calls pending itself, and has to set status as well if the code under test reads it
    // again, since answering does not change it.
    void requestAccessForVideo(Answer answer) override {
        ++requests;
        pending = std::move(answer);
    }
    std::optional<QString> cameraUsageDescription() const override { return usage; }
    QUrl openSettingsUrl() const override { return settings; }

    Status status = Status::Authorized;
    int requests = 0;
    Answer pending;
    // Set to std::nullopt, it plays an application that gives no usage description, which is
    // distinct from one that gives an empty text.
    std::optional<QString> usage = QStringLiteral("The camera reads the QR codes of programs and activities.");
    QUrl settings{QStringLiteral("settings:privacy/camera")};
};

// A firmware update screen that records the progress it was shown.
class FakeFirmwareScreen : public ViewController, public FirmwareUpdateScreen {
public:
    // The same object is both the interface and the screen, so what is presented and what receives
    // the progress cannot drift apart.
    ViewController* viewController() override { return this; }
    void updateProgress(double fraction) override { fractions.append(fraction); }
    QList<double> fractions;
};

// The main screens' services with a firmware screen of their own; a pending link is handed over
// once, as the importer does.
class TopBarMainScreenServices : public FakeMainScreenServices {
public:
    // The link is cleared after the base has been asked, so this call can still hand it over and
    // the next one finds none pending. Clearing it first would lose it.
    QFuture<DeepLinkTarget> loadDeepLink() override {
        QFuture<DeepLinkTarget> loading = FakeMainScreenServices::loadDeepLink();
        deepLink.reset();
        return loading;
    }
    // Presents the new screen from the given controller at once and returns it through its
    // interface. The counter lets a test tell a reused screen from one made a second time.
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController& from) override {
        ++firmwareScreensMade;
        auto* screen = new FakeFirmwareScreen;
        from.present(screen, false);
        return screen;
    }
    int firmwareScreensMade = 0;
};

// The container with fakes for everything around it, either alone in a window or (as in the
// application) pushed onto a stack above the sign-in choice.
class TopBarFixture : public NavContainerFixture {
protected:
    // The vocabulary is set after the base's SetUp so that it is the one in force. The stored
    // preferences are removed here as well as in TearDown, because a run that broke off may have
    // left them behind.
    void SetUp() override {
        NavContainerFixture::SetUp();
        Analytics::setShared(topBarVocabulary());
        UserDefaults::standard().remove(MessageManager::viewedMessagesKey);
        UserDefaults::standard().remove(ChooseLoginViewController::wasPastLandingScreensKey);
    }
    void TearDown() override {
        // The container may never have been opened, or may already be gone, hence the check. This
        // has to come before the base's TearDown, while the container can still be used.
        if (container) deregisterForHudNotifications(*container);
        ProgressHud::dismiss();
        // The message manager is shared and outlives the test, so its callbacks are emptied;
        // otherwise they could run in a later test with captures that no longer exist.
        MessageManager::shared().setOnLoaded({});
        MessageManager::shared().setOnDeleted({});
        UserDefaults::standard().remove(MessageManager::viewedMessagesKey);
        UserDefaults::standard().remove(ChooseLoginViewController::wasPastLandingScreensKey);
        NavContainerFixture::TearDown();
    }

    // [a first screen, the sign-in choice, the container]
    NavContainerViewController* openInStack(NavSectionLoginType type = NavSectionLoginType::Default) {
        // The sign-in and the scenes come first: the container is instantiated from the scene
        // registry further down and finds its account state already set.
        signedIn.signIn(type);
        registerContainerScenes();
        first = new FakeSection(QStringLiteral("First"));
        auto* stack = new NavigationController(first);
        show(stack, {1100, 760});
        // The sign-in choice is pushed below the container, so a test of signing out has a screen
        // to go back to. With the first screen the stack is three deep when this returns.
        signInChoice = new ChooseLoginViewController;
        stack->pushViewController(signInChoice, false);
        container = SceneRegistry::shared().instantiateAs<NavContainerViewController>(Storyboard::mainName,
                                                                                      NavContainerViewController::sceneIdentifier);
        stack->pushViewController(container, false);
        settle();
        return container;
    }
    // Returns null when there is no window or when its root is not a navigation controller, as
    // when the container stands alone.
    ViewController* topOfStack() const {
        auto* stack = qobject_cast<UINavigationController*>(window ? window->rootViewController() : nullptr);
        return stack ? stack->topViewController() : nullptr;
    }
    // The name of what the container presents: a fake's (in its drawer, if any), else
    // the screen's class.
    QString presentedName() const {
        // Empty when there is no container or it presents nothing. Otherwise it looks through a
        // drawer to its top screen, so a fake named "Settings" inside a drawer gives "Settings"
        // and not the drawer's class.
        ViewController* presented = container ? container->presentedViewController() : nullptr;
        if (!presented) return {};
        ViewController* top = presented;
        if (auto* drawer = qobject_cast<DrawerNavigationController*>(presented)) top = drawer->topViewController();
        if (auto* fake = qobject_cast<FakeSection*>(top)) return fake->screenName();
        return QString::fromLatin1(top->metaObject()->className());
    }
    // Looks only at the newest presentation: an alert with something else presented over it is not
    // found. The window must exist.
    GenericAlertViewController* shownAlert() const {
        const QList<ViewController*> shown = window->presentations().presentedControllers();
        return shown.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(shown.last());
    }
    // The popups laid over the window, oldest first.
    QList<PopupViewController*> popups() const {
        QList<PopupViewController*> shown;
        // Only direct children of the window are searched, so a popup nested deeper in the widget
        // tree is left out, and so is one that exists but is hidden.
        for (PopupViewController* popup : window->findChildren<PopupViewController*>(Qt::FindDirectChildrenOnly))
            if (popup->isVisible()) shown.append(popup);
        return shown;
    }
    // The events tracked so far, screen views left out.
    QList<RecordingAnalyticsClient::Event> trackedEvents() const {
        // The prefix includes the space, so "Page Home Viewed" is dropped while an event called
        // "Pages Printed" would stay.
        QList<RecordingAnalyticsClient::Event> events;
        for (const RecordingAnalyticsClient::Event& event : client.events)
            if (!event.name.startsWith(QLatin1String("Page "))) events.append(event);
        return events;
    }
    QStringList eventNames() const {
        QStringList names;
        for (const RecordingAnalyticsClient::Event& event : trackedEvents()) names.append(event.name);
        return names;
    }

    // A small vocabulary with just the words these tests look at. The inner keys are the names the
    // code uses, such as "signedOut", and the values are the words reported for them.
    static std::shared_ptr<const Analytics> topBarVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}};
        const QVariantMap events{{"connectRobotTapped", "Connect Robot Tapped"}, {"signedOut", "Signed Out"}};
        const QVariantMap keys{{"from", "From"}};
        const QVariantMap values{{"rurorivad", "Class Code"}};
        return std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    TopBarMainScreenServices mainServices;
    FakeNavContainerServices services;
    FakeCameraAuthorization camera;
    // These follow screens that the stack may delete, and turn null when that happens, so a test
    // can check them after a pop.
    QPointer<ViewController> first;
    QPointer<ViewController> signInChoice;
};

}  // namespace kuldar::test
