/*
 * Stands in for the services the main tab screen asks and for the driving screen it opens.
 * Constructing FakeMainScreenServices installs it globally and destroying it installs null, so a
 * test keeps it alive while a screen may still ask. The test sets the public fields as answers,
 * lets the screen act, then reads the counters and lists. makeDrivingScreen joins the two types by
 * leaving the new screen in `driving`.
 */
#pragma once

#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/ViewController.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/shell/navigation/DrivingScreen.h"
#include "app/ui/screens/MainScreenServices.h"

#include <QPointer>

namespace kuldar::test {

// A driving screen that records its mode and who presented it.
class FakeDrivingScreen : public ViewController, public DrivingScreen {
public:
    ViewController* viewController() override { return this; }
    void setDrivingMode(int mode) override { drivingMode = mode; }
    void presentInWindowBy(ViewController& presenter) override {
        presentedBy = &presenter;
        presenter.present(this, false);
    }
    int drivingMode = 0;
    // Becomes null if the presenter is destroyed first, so a late comparison does not read a
    // dangling pointer.
    QPointer<ViewController> presentedBy;
};

// The main tab screen's services as a test sets them, recording what the screen asked.
class FakeMainScreenServices : public MainScreenServices {
public:
    FakeMainScreenServices() { MainScreenServices::install(this); }
    ~FakeMainScreenServices() override { MainScreenServices::install(nullptr); }

    int tutorialState() const override { return tutorial; }
    // Records the state but leaves `tutorial` alone, so tutorialState answers the same until the
    // test changes it.
    void endTutorial(int state) override { endedTutorials.append(state); }
    bool isLoggedIn() const override { return loggedIn; }
    void shouldShowAppReview() override {
        ++reviewChecks;
        // The check is counted either way; reviewDue alone decides whether the prompt is
        // requested.
        if (reviewDue) NotificationCenter::defaultCenter().post(ShowAppReviewNotification);
    }
    void appReviewCompleted() override { ++reviewsCompleted; }
    bool hasProgramToImport() const override { return programToImport; }
    bool hasDeepLink() const override { return deepLink.has_value(); }
    QFuture<DeepLinkTarget> loadDeepLink() override {
        ++deepLinkLoads;
        // An error wins over a target. Without one, deepLink must hold a value, because
        // dereferencing an empty optional is undefined.
        if (deepLinkError) return Futures::failed<DeepLinkTarget>(*deepLinkError);
        return Futures::ready(*deepLink);
    }
    void setFirmwareUpdateCallbacks(Progress progress, Completion completion) override {
        firmwareProgress = std::move(progress);
        firmwareCompletion = std::move(completion);
    }
    FirmwareUpdateScreen* createAndPresentFirmwareUpdate(ViewController&) override { return nullptr; }
    void exitCanvas() override { ++canvasExits; }
    DrivingScreen* makeDrivingScreen() override {
        // A second call replaces the pointer, so `driving` shows the latest screen, or null once
        // that one is deleted.
        driving = new FakeDrivingScreen;
        return driving;
    }

    int tutorial = 0;
    bool loggedIn = false;
    bool reviewDue = false;
    bool programToImport = false;
    std::optional<DeepLinkTarget> deepLink;
    std::optional<Error> deepLinkError;
    QList<int> endedTutorials;
    int reviewChecks = 0;
    int reviewsCompleted = 0;
    int deepLinkLoads = 0;
    int canvasExits = 0;
    Progress firmwareProgress;
    Completion firmwareCompletion;
    QPointer<FakeDrivingScreen> driving;
};

}  // namespace kuldar::test
