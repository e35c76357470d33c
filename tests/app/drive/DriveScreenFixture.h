/*
 * Opens the driving screen in a window with its surroundings under the test's control. SetUp()
 * prepares the analytics vocabulary, the help scene, the compass and the root, after which a test
 * calls open(), acts through keys, robot changes or passing time, and reads the recording robot or
 * takeViews(). The robot, accounts and compass are members shared with the screen, so what a test
 * changes on them is what the screen sees. open() has to come before the helpers that use
 * `screen`.
 */
#pragma once

#include "tests/app/drive/DriveTestDoubles.h"
#include "tests/app/ui/screens/ScreensFixture.h"

#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/drive/DrivingViewController.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/robot/RobotNotifications.h"
#include "app/ui/kit/base/Storyboard.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace kuldar::test {

// What the "Connection" storyboard's first screen is in these tests.
class ConnectionHelpScreen : public ViewController {};

// The driving screen over a recording robot, the real account manager (on a defaults file of its
// own) and analytics manager, and a compass the test plays, presented from the root of a window
// of 1024 x 768 on virtual time.
class DriveScreenFixture : public ScreensFixture {
protected:
    // The scene and the compass are in place before the root is shown, and so before a test can
    // open the driving screen.
    void SetUp() override {
        ScreensFixture::SetUp();
        Analytics::setShared(driveVocabulary());
        SceneRegistry::shared().registerScene(Storyboard::connectionName, QStringLiteral("Help"),
                                              [] { return new ConnectionHelpScreen; });
        SceneRegistry::shared().setInitialScene(Storyboard::connectionName, QStringLiteral("Help"));
        HeadingSource::install(&compass);
        root = new ViewController;
        show(root, QSize(1024, 768));
    }
    // A running transition is finished before its window is destroyed. The compass and the scenes
    // stay installed while leftover work runs, and are then taken out, as the compass is a member
    // that ends with the fixture.
    void TearDown() override {
        if (window) window->presentations().finishRunningTransition();
        window.reset();
        settle();
        advance(1.0);
        settle();
        HeadingSource::install(nullptr);
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }

    // The mode is set before the screen is presented, so it opens in that mode instead of
    // switching to it.
    DrivingViewController* open(int mode = DrivingViewController::driveMode) {
        screen = new DrivingViewController({robot, accounts, AnalyticsManager::sharedInstance(), compass});
        screen->setDrivingMode(mode);
        screen->presentInWindowBy(*root);
        settle();
        return screen;
    }
    void robotChanges(int type) {
        // Changed before the notice is posted, so a listener that asks the robot for its model
        // gets the new one.
        robot->type = type;
        NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
        settle();
    }
    // Also delivers deferred deletions, so a screen released with deleteLater() is gone when this
    // returns and `screen` is then null.
    void close() {
        screen->dismissTapped();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pass(std::chrono::milliseconds time) {
        queue.advance(time);
        settle();
    }
    void press(const KeyPress& key) { screen->pressesBegan({key}); }
    void release(const KeyPress& key) { screen->pressesEnded({key}); }

    // The screen views reported so far with their "type" property ("" without), and forgets them.
    QStringList takeViews() {
        // A line has the form "name/type"; an event without a type ends in the slash. Events are
        // not filtered by kind, and the whole record is emptied.
        QStringList views;
        for (const RecordingAnalyticsClient::Event& event : client.events)
            views << event.name + QLatin1Char('/') + event.properties.value(QStringLiteral("type")).toString();
        client.events.clear();
        return views;
    }

    // Maps the keys used in code to the text that is reported. "type" maps to itself, which is the
    // property takeViews() looks up.
    static std::shared_ptr<const Analytics> driveVocabulary() {
        const QVariantMap pages{{"page", "Page"}, {"viewed", "Viewed"}, {"driving", "Driving"}};
        const QVariantMap keys{{"robot", "Robot"}, {"online", "Online"}, {"type", "type"}};
        const QVariantMap values{{"yes", "Yes"}, {"no", "No"}, {"none", "None"}, {"aimScreen", "aimScreen"},
                                 {"driveScreen", "driveScreen"}};
        return std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"propertyKey", keys}, {"propertyValue", values}}));
    }

    // The order of these three matters: members are built in the order declared, the defaults need
    // the folder's path and the accounts need the defaults. They are destroyed the other way
    // round, so the folder outlasts its users.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    AccountManager accounts{defaults};
    std::shared_ptr<RecordingDriveRobot> robot = std::make_shared<RecordingDriveRobot>();
    FakeHeadingSource compass;
    QPointer<ViewController> root;
    QPointer<DrivingViewController> screen;
};

}  // namespace kuldar::test
