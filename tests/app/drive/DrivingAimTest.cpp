// Aiming from the driving screen, by hand and by the compass, over a recording robot.
#include "tests/app/drive/DriveScreenFixture.h"
#include "tests/support/Screenshot.h"

#include "app/drive/AutoAimOverlayView.h"
#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/ui/alerts/GenericAlertViewController.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// Alert cards are found by searching the window's child tree, so a test needs no pointer to the
// alert the screen raised.
class DrivingAim : public DriveScreenFixture {
protected:
    // The title of the alert card on the window, none without one.
    QString alertTitle() const {
        for (auto* alert : window->findChildren<GenericAlertViewController*>())
            if (alert->isVisible()) return alert->findChild<QLabel*>()->text();
        return {};
    }
    // Gathers the labels of all alert cards under the window, hidden ones included, title and
    // message alike. The list has no fixed place for either, so tests ask it with contains().
    QStringList alertTexts() const {
        QStringList texts;
        for (auto* alert : window->findChildren<GenericAlertViewController*>())
            for (auto* label : alert->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
};

// Follows one round of aiming by button: the ring goes up over the joystick, the robot hears a
// start, and leaving the ring gives one end while the sheet stays.
TEST_F(DrivingAim, TheAimButtonOpensTheRingAndClosingItEndsAiming) {
    open();
    // Opening already talks to the robot and reports a page view. Both records are emptied here so
    // that the exact comparisons below see what the aim button causes and nothing earlier.
    robot->take();
    takeViews();
    screen->toggleCalibration();
    ASSERT_TRUE(screen->calibrationOverlayView());
    EXPECT_EQ(screen->calibrationOverlayView()->parentWidget(), screen->driveArea());
    // The ring has to lie exactly over the joystick, so its circle is compared with the joystick's
    // own rectangle.
    EXPECT_EQ(screen->calibrationOverlayView()->calibrationFrame(), QRectF(screen->joystickControl()->geometry()));
    EXPECT_EQ(robot->take(), QStringList{"aim start"});
    EXPECT_EQ(takeViews(), QStringList{"Page driving Viewed/aimscreen"});
    EXPECT_TRUE(screen->closeButton()->isVisible()) << "it closes the ring";
    EXPECT_EQ(screen->calibrationHintView(), nullptr) << "aiming puts the hint away";
    EXPECT_TRUE(accounts.settings()->completedAimHint());
    screenshot(*window, "drive-screen-aiming");

    // With the ring up, dismissTapped() takes away the ring and leaves the sheet. The same call
    // closes the whole screen when no aiming is going on, so the order of its two meanings
    // matters.
    screen->dismissTapped();
    settle();
    EXPECT_EQ(screen->calibrationOverlayView(), nullptr);
    EXPECT_EQ(robot->take(), QStringList{"aim end"});
    EXPECT_FALSE(screen->closeButton()->isVisible());
    EXPECT_TRUE(screen->isVisible()) << "drive mode stays open";
}

TEST_F(DrivingAim, APressAnywhereOnTheScreenPutsTheHintAwayForGood) {
    open();
    ASSERT_TRUE(screen->calibrationHintView());
    // The press lands on the colour picker, far from the hint itself. It goes through sendEvent(),
    // which also runs event filters, so a screen that watches its children's presses gets to see
    // it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), screen->colorPicker()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen->colorPicker(), &press);
    settle();
    EXPECT_EQ(screen->calibrationHintView(), nullptr);
    EXPECT_TRUE(accounts.settings()->completedAimHint());
    // The second opening builds a new screen over the same accounts, so the hint can stay away
    // only because completedAimHint was stored.
    close();
    open();
    EXPECT_EQ(screen->calibrationHintView(), nullptr) << "not shown again";
}

TEST_F(DrivingAim, ArrowKeysAimAndTheReleaseEndsAiming) {
    open();
    robot->take();
    press(KeyPress::special(Qt::Key_Right));
    ASSERT_TRUE(screen->calibrationOverlayView());
    // The first step of 3 degrees comes with the press itself, right after the start, without
    // waiting for a repeat.
    EXPECT_EQ(robot->take(), (QStringList{"aim start", "aim 3"}));
    // 50 ms hold exactly one repeat: the heading goes from 3 to 6 and a single line is recorded.
    pass(50ms);
    EXPECT_EQ(robot->take(), QStringList{"aim 6"});
    EXPECT_EQ(screen->lastDriveHeading(), 6);
    release(KeyPress::special(Qt::Key_Right));
    settle();
    EXPECT_EQ(screen->calibrationOverlayView(), nullptr);
    EXPECT_EQ(robot->take(), (QStringList{"aim end", "aim end"})) << "ended, then the ring leaves";
    // The heading used for driving falls from 6 back to 0 once aiming ends, so the direction just
    // aimed at counts as straight ahead.
    EXPECT_EQ(screen->lastDriveHeading(), 0);
}

// Both hints are read whole in the band above the ring, as the program screen's aim button opens
// the sheet: the second one wraps to two lines, which the band cut at the bottom.
TEST_F(DrivingAim, TheHintsAboveTheRingAreNotCut) {
    // The type is set before open(), because the screen chooses its controls and texts for the
    // model while opening.
    robot->type = 10;
    open(DrivingViewController::aimOnlyMode);
    CalibrationOverlayView* ring = screen->calibrationOverlayView();
    ASSERT_TRUE(ring);
    for (const QLabel* hint : {ring->hintLabel1(), ring->hintLabel2()}) {
        // heightForWidth() is the height the wrapped text needs at the label's present width. A
        // label held to one line's height while its text wraps to two fails here.
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << hint->text().toStdString();
        // The label's bottom edge is mapped into the ring view's coordinates, the ones
        // calibrationFrame() uses. Comparing plain y() values would go wrong if the label sat
        // inside another container.
        EXPECT_LE(hint->mapTo(ring, QPoint(0, hint->height())).y(), ring->calibrationFrame().top());
    }
    screenshot(*window, "drive-screen-aiming-rover");
}

TEST_F(DrivingAim, AimOnlyModeOpensIntoAimingAndTheFirstDragClosesTheScreen) {
    open(DrivingViewController::aimOnlyMode);
    CalibrationOverlayView* ring = screen->calibrationOverlayView();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(screen->closeButton()->isHidden()) << "plain in aim-only mode";
    const QPointF centre = ring->calibrationFrame().center();
    // The drag starts to the right of the centre and ends below it, since y grows downwards. That
    // is a quarter turn clockwise, so the robot is told 90: the turn counts from where the finger
    // went down, not from the top of the ring.
    ring->touchesBegan(centre + QPointF(50, 0));
    ring->touchesMoved(centre + QPointF(0, 50));
    ring->touchesEnded();
    settle();
    // Objects given to deleteLater() go when their DeferredDelete event is delivered, which is
    // forced here. The QPointer screen then turns null; ring is a plain pointer and must not be
    // used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen, nullptr) << "the whole screen closed";
    // The whole record since opening is searched, as the steps around the turn do not matter here,
    // just that the turn and the end were sent.
    EXPECT_TRUE(robot->calls.contains("aim 90"));
    EXPECT_TRUE(robot->calls.contains("aim end"));
}

TEST_F(DrivingAim, ClosingTheSheetWhileAKestAimsEndsAimingAndLeavesTheWindowAlone) {
    robot->type = 9;
    open(DrivingViewController::aimOnlyMode);
    ASSERT_TRUE(screen->calibrationOverlayView());
    robot->take();
    // The sheet is dismissed from the controller that presented it, not through its own close
    // button, so the screen has to end aiming as part of going away.
    root->dismiss(true);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen, nullptr);
    EXPECT_TRUE(root) << "only the sheet went";
    EXPECT_EQ(window->rootViewController(), root.data());
    // Taken once into a list, because take() empties the record and two lines are looked for in
    // it. The recording robot outlives the deleted screen.
    const QStringList sent = robot->take();
    EXPECT_TRUE(sent.contains("aim end"));
    EXPECT_TRUE(sent.contains("matrix pause"));
}

TEST_F(DrivingAim, ADisconnectionWhileAimingEndsAiming) {
    open();
    screen->startCalibration();
    robot->take();
    // Type 0 stands for no robot. The ring must go and the end must be sent on this change alone,
    // without a release or a tap on close.
    robotChanges(0);
    EXPECT_EQ(screen->calibrationOverlayView(), nullptr);
    EXPECT_TRUE(robot->calls.contains("aim end"));
    EXPECT_TRUE(screen->helpViewController());
}

// Runs the wait in order: the panel starts the compass, the button is pressed with no reading yet,
// the first reading releases the command, and the robot's answer closes the panel and stops the
// compass.
TEST_F(DrivingAim, AutoAimWaitsForTheFirstHeadingAndShowsItsSuccess) {
    robot->type = 9;
    open();
    screen->autoAimIconTapped();
    AutoAimOverlayView* panel = screen->autoAimOverlayView();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(compass.updating);
    EXPECT_TRUE(compass.orientation >= 1 && compass.orientation <= 4) << "the screen's orientation";
    EXPECT_EQ(panel->autoAimFirstLabel()->text(), "1. Place KEST in front of you and stand behind it.");
    EXPECT_EQ(panel->autoAimSecondLabel()->text(), "2. Press Auto Aim and KEST will face the same direction as your device.");
    EXPECT_FALSE(panel->errorLabel()->isVisible());
    screenshot(*window, "drive-screen-auto-aim");
    robot->take();
    panel->autoAimTapped();
    EXPECT_TRUE(screen->isWaitingForHeading());
    EXPECT_TRUE(panel->isCompassSpinning());
    EXPECT_EQ(robot->take(), QStringList{}) << "nothing is sent before a reading";
    // The heading is cut to whole degrees, not rounded: 359.7 gives 359. Rounding would give 360,
    // a full turn.
    compass.read(359.7);
    EXPECT_EQ(robot->take(), QStringList{"auto aim"});
    EXPECT_EQ(robot->autoAimDelegate, screen.data());
    EXPECT_EQ(screen->deviceHeading(), 359);

    EXPECT_TRUE(screen->closeButton()->isVisible()) << "it closes the panel";
    // The recording robot does not answer by itself, so the test plays its part and calls the
    // delegate method on the screen.
    screen->autoAimRobotSuccess();
    settle();
    EXPECT_EQ(screen->autoAimOverlayView(), nullptr);
    EXPECT_FALSE(screen->closeButton()->isVisible()) << "back to closing the sheet";
    EXPECT_FALSE(compass.updating);
    EXPECT_FALSE(screen->isAutoAiming());
    // The reading goes with the panel, so a later auto aim does not start from an old direction.
    EXPECT_FALSE(screen->latestHeading());
}

TEST_F(DrivingAim, AFailedAutoAimShowsTheErrorAndStaysOpen) {
    robot->type = 9;
    open();
    screen->autoAimIconTapped();
    // Here the reading arrives before the button is pressed, so the command goes out at once, with
    // no waiting.
    compass.read(12.5);
    AutoAimOverlayView* panel = screen->autoAimOverlayView();
    panel->autoAimTapped();
    // taken() picks out the lines of one kind, so the calls made by opening, which were not
    // emptied here, do not disturb the comparison.
    EXPECT_EQ(robot->taken("auto aim"), QStringList{"auto aim"});
    screen->autoAimRobotFailure();
    EXPECT_EQ(screen->autoAimOverlayView(), panel);
    EXPECT_TRUE(panel->errorLabel()->isVisible());
    EXPECT_EQ(panel->errorLabel()->text(), "KEST is having trouble syncing to your device, please try again.");
    EXPECT_FALSE(panel->isCompassSpinning());
    EXPECT_EQ(panel->autoAimButton()->text(), "Auto Aim");
    // The second press hides the error and sends again without a new compass reading: a failure,
    // unlike a success, keeps the last heading and the same panel.
    panel->autoAimTapped();
    EXPECT_FALSE(panel->errorLabel()->isVisible());
    EXPECT_EQ(robot->taken("auto aim"), QStringList{"auto aim"}) << "a second try";

    close();
    EXPECT_FALSE(compass.updating) << "leaving ends the heading updates";
}

TEST_F(DrivingAim, AutoAimAsksForThePermissionAndGoesOnOnceGranted) {
    robot->type = 9;
    compass.status = HeadingSource::Authorization::NotDetermined;
    open();
    screen->autoAimIconTapped();
    EXPECT_EQ(compass.requests, 1);
    EXPECT_EQ(screen->autoAimOverlayView(), nullptr);
    // The panel must follow from the answer itself. The first tap is remembered while the question
    // is open, and the test does not tap again.
    compass.answer(HeadingSource::Authorization::Granted);
    EXPECT_TRUE(screen->autoAimOverlayView()) << "no second press needed";
}

TEST_F(DrivingAim, WithoutACompassOrPermissionAutoAimTellsWhy) {
    robot->type = 9;
    // Set before open(), with the permission left at the fixture's default, so the missing compass
    // is what stops auto aim here.
    compass.available = false;
    open();
    screen->autoAimIconTapped();
    settle();
    EXPECT_TRUE(alertTexts().contains("Magnetometer Not Available"));
    EXPECT_TRUE(alertTexts().contains(
        "Sorry, your device does not support auto aiming. A magnetometer is required for this feature to work."));
    EXPECT_EQ(screen->autoAimOverlayView(), nullptr);
    EXPECT_TRUE(screen->isAutoAiming()) << "a later permission change starts it again";
    screenshot(*window, "drive-screen-no-magnetometer");
}

TEST_F(DrivingAim, DeniedLocationEndsAutoAimFromTheAlert) {
    robot->type = 9;
    // The refusal stands before the tap, unlike NotDetermined, where the tap leads to a question;
    // here it leads to an alert that names location services.
    compass.status = HeadingSource::Authorization::Denied;
    open();
    screen->autoAimIconTapped();
    settle();
    EXPECT_TRUE(alertTexts().contains("Auto Aim Not Available"));
    EXPECT_TRUE(alertTexts().contains("Kuldar needs access to your location so your robot can aim off of your device. Please enable "
                                      "location services."));
}

}  // namespace
