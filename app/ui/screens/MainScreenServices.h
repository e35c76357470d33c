#pragma once

#include "app/ui/screens/DeepLinkTarget.h"

#include <QFuture>

#include <functional>

namespace kuldar {

class DrivingScreen;
class FirmwareUpdateScreen;
class ViewController;

// What the main tab screen asks of the subsystems around it: the account (tutorial, review
// prompt, sign-in), the programs library (pending import and deep link), robot management
// (firmware progress, the canvas on screen) and the driving screen. The application installs one
// at start; tests install their own; until then it answers none. Main thread only.
class MainScreenServices {
public:
    using Progress = std::function<void(double fraction)>;
    using Completion = std::function<void()>;

    virtual ~MainScreenServices() = default;

    static MainScreenServices& shared();
    // Not owned; null goes back to answering none.
    static void install(MainScreenServices* services);

    virtual int tutorialState() const = 0;
    virtual void endTutorial(int state) = 0;
    virtual bool isLoggedIn() const = 0;
    // Posts ShowAppReviewNotification when the review prompt is due.
    virtual void shouldShowAppReview() = 0;
    // Records the review as done, so the prompt is not offered again.
    virtual void appReviewCompleted() = 0;

    virtual bool hasProgramToImport() const = 0;
    virtual bool hasDeepLink() const = 0;
    virtual QFuture<DeepLinkTarget> loadDeepLink() = 0;

    // Robot management keeps one pair: the last main screen to register hears the updates.
    virtual void setFirmwareUpdateCallbacks(Progress progress, Completion completion) = 0;
    // The progress screen, presented from `from`; none when there is no such screen.
    virtual FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController& from) = 0;
    // The running program's canvas leaves (when a canvas is on screen).
    virtual void exitCanvas() = 0;
    // A new driving screen (owned by the caller until presented), or none.
    virtual DrivingScreen* makeDrivingScreen() = 0;
};

}  // namespace kuldar
