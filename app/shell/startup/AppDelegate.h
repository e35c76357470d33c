#pragma once

#include "app/ui/screens/InterfaceOrientation.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace kuldar {

class DeepLinkParser;
class IdleTimer;
class MainWindow;
class PDPowerManagement;
class PreloadServices;
class ProgramFileImport;
class SignInHandlers;
class ViewController;
struct Notification;

// What the application delegate works with; none of it is owned, all of it outlives the
// delegate.
struct AppDelegateServices {
    PreloadServices* preload = nullptr;
    ProgramFileImport* programImporter = nullptr;
    DeepLinkParser* deepLinkImporter = nullptr;
    SignInHandlers* signIn = nullptr;
    IdleTimer* idleTimer = nullptr;
    // The robot manager's disconnect, run when the computer is about to sleep.
    std::function<void()> disconnectFromRobot;
    // The power notifications' source, made at launch (none without a system bus).
    std::function<PDPowerManagement*()> powerManagement;
};

// Where the process's life meets the desktop's: launch (the window with the splash, power
// notifications, the start-up chain, then the onboarding flow), becoming active or inactive,
// and URLs handed to the application. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(AppDelegateServices services, QObject* parent = nullptr);
    ~AppDelegate() override;

    MainWindow* window() const { return window_.get(); }

    // Shows the window with the splash and queues the start-up chain on the main queue; the
    // splash gives way to the onboarding flow one main-queue turn after the chain's last link.
    bool didFinishLaunching();
    bool hasFinishedPreload() const { return preloadFinished_; }

    // The screen saver stays away while the application is active; a half-done Clever sign-in
    // is signed out when it becomes inactive.
    void applicationDidBecomeActive();
    void applicationWillResignActive();

    // A URL opened with the application: a program file, a deep link or a sign-in callback.
    bool openURL(const QUrl& url);
    // A web page the user continues in the application (an https product link): parsed as a deep
    // link, which the main navigation checks if it is on top; nothing is closed.
    bool continueUserActivity(const QUrl& webpageURL);
    // URLs from the command line or a second start, each as its kind asks.
    void openURLs(const QStringList& urls);

    // A new first screen of the onboarding flow (the storyboard "Onboarding"'s initial screen).
    static ViewController* rootViewController();
    // With a program file waiting: the main navigation on top checks it; else "NewMain" is pushed
    // onto the stack of the screen on top.
    void importProgramIfNeeded();
    bool shouldOpenURL(const QUrl& url);

    InterfaceOrientationMask supportedInterfaceOrientationsForWindow() const;

private:
    void receivedPowerNotification(const Notification& notification);
    void replaceSplash(double secondsSinceStart);

    AppDelegateServices services_;
    std::unique_ptr<MainWindow> window_;
    bool preloadFinished_ = false;
};

}  // namespace kuldar
