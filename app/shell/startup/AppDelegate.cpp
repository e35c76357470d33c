/*
 * Connects application events to the start-up chain, the screens and the link handlers. Launch
 * shows the splash first and queues the preload chain, whose completion leads to the swap to the
 * onboarding screen. URLs take one of two paths: web pages go straight to the deep link parser,
 * while the rest are offered in turn to the program importer, the deep link parser and the sign-in
 * handler. Most services are checked before use and may be left unset, but the preload services
 * are dereferenced unchecked and must be there before launch.
 */
#include "app/shell/startup/AppDelegate.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/shell/startup/DataPreloader.h"
#include "app/ui/screens/DeepLinkParser.h"
#include "app/shell/startup/IdleTimer.h"
#include "app/shell/startup/LaunchArguments.h"
#include "app/shell/startup/MainWindow.h"
#include "app/ui/screens/NavContainerLinks.h"
#include "app/shell/startup/PDPowerManagement.h"
#include "app/ui/screens/ProgramFileImport.h"
#include "app/shell/startup/SignInHandlers.h"
#include "app/shell/startup/SplashViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "link/platform/MainQueue.h"

#include <algorithm>
#include <chrono>

namespace kuldar {

AppDelegate::AppDelegate(AppDelegateServices services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching() {
    window_ = std::make_unique<MainWindow>();
    window_->setRootViewController(SplashViewController::create());
    window_->makeKeyAndVisible();
    // Called for its effect, before the observer is added; the pointer it returns is not kept
    // here.
    if (services_.powerManagement) services_.powerManagement();
    NotificationCenter::defaultCenter().addObserver(PDPowerManagementNotification, this,
                                                    [this](const Notification& notification) {
                                                        receivedPowerNotification(notification);
                                                    });
    // The chain starts on the next turn, once launch has returned.
    MainQueue::shared().post([self = QPointer<AppDelegate>(this)] {
        // The queue can outlive the delegate, so the queued steps hold a QPointer and do nothing
        // once the delegate is gone.
        if (!self) return;
        DataPreloader::preloadDataWithCompletion(*self->services_.preload, [self](double seconds) {
            if (self) self->replaceSplash(seconds);
        });
    });
    window_->setOverrideUserInterfaceStyle(ThemeManager::shared().currentThemeSystem());
    return true;
}

// The splash has no showing time of its own: it goes on the next turn after the chain.
void AppDelegate::replaceSplash(double secondsSinceStart) {
    constexpr double splashSeconds = 0;
    // The time already spent counts towards the splash, and the lower bound of 0 rules out a
    // negative delay: with 0 seconds wanted and 2.5 elapsed, -2.5 becomes 0. Were the constant 3,
    // the same start would wait another 0.5.
    const auto delay = std::chrono::duration<double>(std::max(splashSeconds - secondsSinceStart, 0.0));
    MainQueue::shared().postAfter(std::chrono::duration_cast<MainQueue::Duration>(delay),
                                  [self = QPointer<AppDelegate>(this)] {
                                      if (!self || !self->window_) return;
                                      self->window_->setRootViewController(rootViewController());
                                      // Set only after the new root is in place, so
                                      // hasFinishedPreload() answering true means the splash has
                                      // been replaced.
                                      self->preloadFinished_ = true;
                                  });
}

void AppDelegate::receivedPowerNotification(const Notification& notification) {
    // Other power messages come through the same notification and are ignored; only the one sent
    // before sleep disconnects the robot.
    if (notification.userInfo.value(PDPowerManagementMessage).toInt() == PDPowerManagement::SystemWillSleep &&
        services_.disconnectFromRobot)
        services_.disconnectFromRobot();
}

void AppDelegate::applicationDidBecomeActive() {
    if (services_.idleTimer) services_.idleTimer->setIdleTimerDisabled(true);
}

void AppDelegate::applicationWillResignActive() {
    if (services_.idleTimer) services_.idleTimer->setIdleTimerDisabled(false);
    // Only a partial sign-in is dropped; a completed one stays when the application loses focus.
    if (services_.signIn && services_.signIn->isCleverPartiallyLoggedIn()) services_.signIn->logoutClever();
}

bool AppDelegate::openURL(const QUrl& url) { return shouldOpenURL(url); }

bool AppDelegate::continueUserActivity(const QUrl& webpageURL) {
    const bool parsed = services_.deepLinkImporter && services_.deepLinkImporter->parseDeepLink(webpageURL);
    // The check runs whatever the parser answered. The cast gives null for a missing screen or one
    // that is no navigation container, and then the parsed link is left with the importer.
    if (auto* container = dynamic_cast<NavContainerLinks*>(rootOrModalViewController())) container->checkDeepLink();
    return parsed;
}

void AppDelegate::openURLs(const QStringList& urls) {
    for (const QString& text : urls) {
        const QUrl url(text);
        // An empty or malformed argument is skipped by itself; the URLs after it are still
        // handled.
        if (!url.isValid()) continue;
        if (LaunchArguments::isWebBrowsingActivity(url))
            continueUserActivity(url);
        else
            openURL(url);
    }
}

// Each call instantiates a new screen, so this is for replacing the root, not for finding the
// current one. The free function of the same name, called with its namespace in shouldOpenURL,
// serves that purpose.
ViewController* AppDelegate::rootViewController() {
    return Storyboard::storyboardNamed(Storyboard::onboardingName).instantiateInitialViewController();
}

void AppDelegate::importProgramIfNeeded() {
    if (!services_.programImporter || !services_.programImporter->hasProgramToImport()) return;
    ViewController* top = rootOrModalViewController();
    if (auto* container = dynamic_cast<NavContainerLinks*>(top)) {
        // The container takes over the waiting file, so the return keeps a second main screen from
        // being pushed over it.
        container->checkImport();
        return;
    }
    // The splash has no stack: the main navigation finds the file itself once it shows.
    UINavigationController* stack = top ? top->navigationController() : nullptr;
    if (!stack) return;
    stack->pushViewController(Storyboard::main().instantiateViewControllerWithIdentifier(QStringLiteral("NewMain")), true);
}

// The steps are not exclusive: one URL passes through all of them. The import URL has to be set
// before importProgramIfNeeded() looks for it, and that call also picks up a file left waiting by
// an earlier URL. The result speaks for the sign-in handler alone, so false does not mean that a
// program file or deep link was ignored.
bool AppDelegate::shouldOpenURL(const QUrl& url) {
    // Only program files reach the importer: deep links and sign-in callbacks are no programs.
    if (services_.programImporter && ProgramFileImport::isProgramFileUrl(url)) services_.programImporter->setImportURL(url);
    importProgramIfNeeded();
    if (services_.deepLinkImporter && services_.deepLinkImporter->parseDeepLink(url)) {
        if (ViewController* root = kuldar::rootViewController()) {
            // Presented screens are closed before the container checks the link, so that its
            // target is not opened beneath them.
            closeAllPresentedViewControllers(*root);
            if (auto* container = dynamic_cast<NavContainerLinks*>(root)) container->checkDeepLink();
        }
    }
    return services_.signIn && services_.signIn->handleGoogleSignInURL(url);
}

InterfaceOrientationMask AppDelegate::supportedInterfaceOrientationsForWindow() const {
    return Device::isPad() ? InterfaceOrientationMaskLandscape : InterfaceOrientationMaskAllButUpsideDown;
}

}  // namespace kuldar
