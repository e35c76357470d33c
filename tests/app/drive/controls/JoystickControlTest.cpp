/*
 * Follows a round joystick through whole gestures and checks what it reports, when, and what its
 * delegate hears. The fixture logs signals and the delegate call in one list, so their order can
 * be compared. Reporting begins once deflection reaches 0.15 and then goes on, by events and by a
 * 150 ms repeat, until release or stop, even back inside the dead zone. Tests advance the manual
 * queue to make repeats happen.
 */
#include "app/drive/controls/JoystickControl.h"

#include "app/drive/controls/JoystickControlDelegate.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "tests/app/drive/controls/ControlsFixture.h"

#include <QStringList>

#include <memory>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

// Writes down every report and the end of every gesture, in order.
class JoystickControlTest : public kuldar::test::ControlsFixture, public JoystickControlDelegate {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        joystick = std::make_unique<JoystickControl>();
        joystick->resize(200, 200);
        joystick->show();
        joystick->setScale(1);
        joystick->setDelegate(this);
        // The angle is cut to a whole degree because the single-precision heading carries small
        // errors that would clutter the log.
        QObject::connect(joystick.get(), &JoystickControl::valueChanged, [this] {
            log.append(QStringLiteral("report %1 %2 (%3, %4)")
                           .arg(joystick->magnitude())
                           .arg(static_cast<int>(joystick->angle()))
                           .arg(joystick->normalizedPosition().x())
                           .arg(joystick->normalizedPosition().y()));
        });
    }
    void TearDown() override {
        // The control and any repeat it holds go before the base TearDown uninstalls the queue.
        joystick.reset();
        ControlsFixture::TearDown();
    }
    void didEndMovingJoystickControl() override { log.append(QStringLiteral("end")); }

    // Counts the report entries only, leaving out the delegate's end entries.
    qsizetype reports() const { return log.filter(QStringLiteral("report")).size(); }

    std::unique_ptr<JoystickControl> joystick;
    QStringList log;
};

}  // namespace

TEST_F(JoystickControlTest, ThePuckJumpsToThePointerAndStaysInsideThePad) {
    EXPECT_EQ(joystick->computeRect(), QRectF(0, 0, 200, 200));
    EXPECT_EQ(joystick->joystickCenter(), QPointF(100, 100));
    EXPECT_EQ(joystick->puckCenter(), QPointF(100, 100));
    press(*joystick, {160, 100});
    EXPECT_EQ(joystick->puckCenter(), QPointF(160, 100));
    // The puck's widget must follow too, not only the computed centre.
    EXPECT_EQ(QRectF(joystick->joystickPuck()->geometry()).center(), QPointF(160, 100));
    // Beyond the circle the puck sits on the rim in the pointer's direction.
    move(*joystick, {400, 100});
    EXPECT_EQ(joystick->puckCenter(), QPointF(200, 100));
    EXPECT_EQ(joystick->magnitude(), 255);
    // An offset of (300, 400) is 500 long and is shortened to 100 as (60, 80), which puts the puck
    // at (160, 180).
    move(*joystick, {100 + 300, 100 + 400});
    EXPECT_NEAR(joystick->puckCenter().x(), 160, 1e-9);
    EXPECT_NEAR(joystick->puckCenter().y(), 180, 1e-9);
}

TEST_F(JoystickControlTest, FullDeflectionGivesHeadingSpeedAndPosition) {
    joystick->setScale(0.5);
    press(*joystick, {250, 100});
    // The exact single-precision result lies a hair above 90, so cutting it to an integer still
    // gives 90.
    EXPECT_EQ(joystick->angle(), 90.00000250447816);
    EXPECT_EQ(static_cast<int>(joystick->angle()), 90);
    // Full deflection is 255 times the scale of 0.5. The scale leaves the normalized position
    // alone.
    EXPECT_EQ(joystick->magnitude(), 127.5);
    EXPECT_EQ(joystick->normalizedPosition(), QPointF(1, 0));
    move(*joystick, {100, 300});
    EXPECT_EQ(static_cast<int>(joystick->angle()), 180);
    EXPECT_EQ(joystick->normalizedPosition().y(), -1);
    EXPECT_EQ(log, (QStringList{"report 127.5 90 (1, 0)", "report 127.5 180 (0, -1)"}));
}

TEST_F(JoystickControlTest, NothingIsReportedInsideTheDeadZoneButTheDelegateHearsTheRelease) {
    press(*joystick, {105, 100});
    // 14 of 100 is still below the threshold of 0.15.
    move(*joystick, {114, 100});
    EXPECT_FALSE(joystick->sendJoystickEvents());
    advance(1s);
    EXPECT_FALSE(joystick->isTimerRunning());
    release(*joystick, {114, 100});
    // No centre report comes before the end, since reporting never began.
    EXPECT_EQ(log, QStringList{"end"});
}

TEST_F(JoystickControlTest, ReportingStartsAtFifteenHundredthsAndGoesOnBackInsideTheDeadZone) {
    press(*joystick, {114, 100});
    EXPECT_EQ(reports(), 0);
    // 15 of 100 reaches the threshold, which itself counts as outside the dead zone.
    move(*joystick, {115, 100});
    EXPECT_EQ(reports(), 1);
    // Once begun, reporting is not ended by a small deflection, here 0.01.
    move(*joystick, {101, 100});
    EXPECT_EQ(reports(), 2);
    EXPECT_TRUE(joystick->isTimerRunning());
    advance(150ms);
    EXPECT_EQ(reports(), 3);
}

TEST_F(JoystickControlTest, APuckHeldStillRepeatsItsValuesEveryFifteenHundredthsOfASecond) {
    press(*joystick, {100, 20});
    // One millisecond short of the period, only the press has reported.
    advance(149ms);
    EXPECT_EQ(reports(), 1);
    advance(1ms);
    advance(300ms);
    // The press and the repeats at 150, 300 and 450 ms.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.back(), log.front());
}

TEST_F(JoystickControlTest, TheReleaseReportsTheCentreOnceThenTellsTheDelegate) {
    press(*joystick, {180, 100});
    release(*joystick, {180, 100});
    // 80 of 100 gives 0.8 * 255 = 204. The centre report comes before the delegate call, so a
    // listener has the zero by the time it hears the end.
    EXPECT_EQ(log, (QStringList{"report 204 90 (0.8, 0)", "report 0 0 (0, 0)", "end"}));
    EXPECT_EQ(joystick->puckCenter(), QPointF(100, 100));
    EXPECT_FALSE(joystick->isTimerRunning());
    EXPECT_FALSE(joystick->sendJoystickEvents());
    advance(1s);
    EXPECT_EQ(log.size(), 3);
}

TEST_F(JoystickControlTest, ANewScaleRereadsAHeldPuckAtOnceButNotAPuckAtRest) {
    joystick->setScale(0.5);
    press(*joystick, {100, 0});
    joystick->setScale(1);
    // The held puck is read again with the new scale without waiting for a move or a repeat.
    EXPECT_EQ(log.back(), "report 255 0 (0, 1)");
    release(*joystick, {100, 0});
    log.clear();
    // At rest the scale is only stored.
    joystick->setScale(0.3);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(joystick->scale(), 0.3);
}

TEST_F(JoystickControlTest, InAWideTravelRectangleDeflectionIsAnEllipse) {
    // The half-extents are now 200 across and 100 up, and reaching either one is full deflection.
    joystick->resize(400, 200);
    EXPECT_EQ(joystick->computeRadius(), 200);
    press(*joystick, {400, 100});
    EXPECT_EQ(joystick->magnitude(), 255);
    move(*joystick, {200, 0});
    EXPECT_EQ(joystick->magnitude(), 255);
    EXPECT_EQ(joystick->normalizedPosition(), QPointF(0, 1));
    // The puck itself may travel the half-width in every direction.
    move(*joystick, {200, -300});
    // The offset of 400 upward is cut to the radius of 200, not to the half-height, so the puck
    // ends 100 above the pad.
    EXPECT_EQ(joystick->puckCenter(), QPointF(200, -100));
}

TEST_F(JoystickControlTest, TheInsetKeepsTheTravelOffThePadsEdge) {
    joystick->setPuckSize({40, 40});
    joystick->setPuckInset(0.5);
    // Half of a 40 point puck is 20, taken off every side of the pad.
    EXPECT_EQ(joystick->computeRect(), QRectF(20, 20, 160, 160));
    // Measured from the travel rectangle's corner, not the pad's: 100 - 20 = 80.
    EXPECT_EQ(joystick->joystickCenter(), QPointF(80, 80));
    press(*joystick, {300, 100});
    // The pad's centre at 100 plus the reduced radius of 80.
    EXPECT_EQ(joystick->puckCenter(), QPointF(180, 100));
    EXPECT_EQ(joystick->normalizedPosition(), QPointF(1, 0));
}

TEST_F(JoystickControlTest, ACancelledGestureOnlyCentresThePuckAndKeepsReporting) {
    press(*joystick, {180, 100});
    joystick->cancelTracking();
    // The centre is reported but no end follows, as the delegate hears of releases only.
    EXPECT_EQ(log, (QStringList{"report 204 90 (0.8, 0)", "report 0 0 (0, 0)"}));
    EXPECT_TRUE(joystick->sendJoystickEvents());
    advance(150ms);
    EXPECT_EQ(log.back(), "report 0 0 (0, 0)");
    // The next gesture reports from its first touch, also inside the dead zone.
    log.clear();
    press(*joystick, {105, 100});
    // 0.05 alone would start nothing; it reports because the cancel left reporting on.
    EXPECT_EQ(reports(), 1);
    release(*joystick, {105, 100});
    EXPECT_EQ(log.back(), "end");
    // A proper release is what finally ends the reporting.
    EXPECT_FALSE(joystick->isTimerRunning());
}

TEST_F(JoystickControlTest, StopEndsReportingAndLeavesThePuck) {
    press(*joystick, {180, 100});
    joystick->stop();
    EXPECT_FALSE(joystick->isTimerRunning());
    EXPECT_FALSE(joystick->sendJoystickEvents());
    EXPECT_EQ(joystick->puckCenter(), QPointF(180, 100));
    advance(1s);
    // Stop sends no centre report, so the press stays the only one.
    EXPECT_EQ(reports(), 1);
}

TEST_F(JoystickControlTest, AControlDestroyedWhileRepeatingLeavesNothingScheduled) {
    press(*joystick, {180, 100});
    joystick.reset();
    // Destruction in the middle of a gesture must withdraw the scheduled repeat, which would
    // otherwise fire on a dead control.
    EXPECT_EQ(queue.pendingCount(), 0u);
    advance(1s);
    EXPECT_EQ(reports(), 1);
}

TEST_F(JoystickControlTest, AZeroSizedPadReadsTheCentre) {
    joystick->resize(0, 0);
    press(*joystick, {50, 50});
    // With no radius the reading is zero rather than a division by zero, so the threshold is not
    // reached and reporting does not start.
    EXPECT_EQ(joystick->magnitude(), 0);
    EXPECT_EQ(joystick->normalizedPosition(), QPointF(0, 0));
    EXPECT_FALSE(joystick->sendJoystickEvents());
}
