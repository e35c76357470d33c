/*
 * Drives a KeyboardControl with made-up key presses and checks the delegate calls, the heading and
 * speed it keeps, and the caps it lights. The fixture is its own delegate: each callback becomes a
 * line of text in log, so a test can compare order, count and value in one go. Presses and
 * releases go in through pressesBegan() and pressesEnded(), and advance() moves time on so that
 * the repeat timers fire. setupWithHeading() gives the control a starting heading and speed where
 * a test needs them. The rover flag is read through a query that the control calls back, so a test
 * can change it midway.
 */
#include "app/drive/controls/KeyboardControl.h"

#include "app/drive/controls/ArrowView.h"
#include "app/drive/controls/KeyboardControlDelegate.h"
#include "app/drive/controls/KeyboardLabel.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotNotifications.h"
#include "tests/app/drive/controls/ControlsFixture.h"

#include <QStringList>

#include <memory>
#include <numbers>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

KeyPress key(const char* characters) { return KeyPress::character(QString::fromLatin1(characters)); }
KeyPress arrow(Qt::Key which) { return KeyPress::special(which); }

// Writes down every delegate call with the heading cut to whole degrees.
class KeyboardControlTest : public kuldar::test::ControlsFixture, public KeyboardControlDelegate {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        keyboard = std::make_unique<KeyboardControl>();
        keyboard->resize(320, 150);
        keyboard->show();
        keyboard->setDelegate(this);
        // The lambda reads the member each time it is called, so setting rover in a test changes
        // later answers without installing a new query.
        keyboard->setRoverQuery([this] { return rover; });
    }
    void TearDown() override {
        // The control holds this fixture as its delegate and in the query, so it is destroyed
        // while both are still whole and before the base fixture is torn down.
        keyboard.reset();
        ControlsFixture::TearDown();
    }

    void keyboardRollWithHeading(double heading) override { record("roll", heading); }
    void keyboardStopRollingWithHeading(double heading) override { record("stop rolling", heading); }
    void keyboardAimWithHeading(double heading) override { record("aim", heading); }
    void keyboardStopAimingWithHeading(double heading) override { record("stop aiming", heading); }
    // arg(double) writes the shortest form, so a full speed reads "speed 1" and not "speed 1.0".
    void keyboardSpeedWithSpeed(double speed) override { log.append(QStringLiteral("speed %1").arg(speed)); }
    void record(const char* call, double heading) {
        // The cast cuts and does not round: 44.9999 would be logged as 44, so an expected 45 also
        // means that the heading has not fallen just short of it.
        log.append(QStringLiteral("%1 %2").arg(QLatin1String(call)).arg(static_cast<int>(heading)));
    }

    bool down(const KeyPress& press) { return keyboard->pressesBegan({press}); }
    bool up(const KeyPress& press) { return keyboard->pressesEnded({press}); }

    std::unique_ptr<KeyboardControl> keyboard;
    QStringList log;
    bool rover = false;
};

}  // namespace

TEST_F(KeyboardControlTest, LetterKeysRollAtOnceAndEveryFifteenHundredthsOfASecond) {
    EXPECT_TRUE(down(key("w")));
    EXPECT_EQ(log, QStringList{"roll 0"});
    // The press itself reports once, then the 150 ms timer fires at 150 and at 300, which makes
    // three entries.
    advance(300ms);
    EXPECT_EQ(log, (QStringList{"roll 0", "roll 0", "roll 0"}));
    EXPECT_TRUE(keyboard->isRolling());
}

TEST_F(KeyboardControlTest, HeldKeysCombineAndTheLastReleaseStops) {
    down(key("w"));
    down(key("d"));
    EXPECT_EQ(static_cast<int>(keyboard->keyboardHeading()), 45);
    // The running timer reports the new heading; pressing did not start another.
    EXPECT_EQ(log, QStringList{"roll 0"});
    advance(150ms);
    // One period after the first press the timer sends w (0, 1) plus d (1, 0), which is 45
    // degrees.
    EXPECT_EQ(log.back(), "roll 45");
    up(key("w"));
    EXPECT_EQ(static_cast<int>(keyboard->keyboardHeading()), 90);
    // The stop call carries the heading of the key released last, 90 for d, not a heading of zero
    // for the empty set.
    up(key("d"));
    EXPECT_EQ(log.back(), "stop rolling 90");
    EXPECT_FALSE(keyboard->isRolling());
    // A second would hold six more timer periods, so an unchanged last entry shows that the timer
    // has ended.
    advance(1s);
    EXPECT_EQ(log.back(), "stop rolling 90");
}

TEST_F(KeyboardControlTest, OfTwoOppositeKeysTheLaterWins) {
    down(key("a"));
    down(key("d"));
    EXPECT_EQ(static_cast<int>(keyboard->keyboardHeading()), 90);
    // Releasing d uncovers a, which is still held, so the heading falls back to 270 without a new
    // press.
    up(key("d"));
    EXPECT_EQ(static_cast<int>(keyboard->keyboardHeading()), 270);
    up(key("a"));
    // Pressed in the order a, w, d, the opposite pair is a and d. The older a is left out, and w
    // with d gives 45.
    down(key("a"));
    down(key("w"));
    down(key("d"));
    EXPECT_EQ(static_cast<int>(keyboard->keyboardHeading()), 45);
}

TEST_F(KeyboardControlTest, OneSetOfPressesAddsOnlyItsLastLetter) {
    // Both letters arrive in one call, but only d, the last, is listed. The heading is therefore
    // 90, not the 45 that two separate presses would give.
    EXPECT_TRUE(keyboard->pressesBegan({key("w"), key("d")}));
    EXPECT_EQ(keyboard->headingValues(), QList<QPointF>{QPointF(1, 0)});
    // Releasing both in one set removes both.
    keyboard->pressesEnded({key("w"), key("d")});
    EXPECT_EQ(log.back(), "stop rolling 90");
}

TEST_F(KeyboardControlTest, ArrowsAimThreeDegreesEveryTwentiethOfASecondAndWrap) {
    // Aiming starts from the heading set here: 358 + 3 = 361, which wraps to 1 on the press, and
    // the first 50 ms tick adds another 3.
    keyboard->setupWithHeading(358, 0.5);
    down(arrow(Qt::Key_Right));
    EXPECT_EQ(log, QStringList{"aim 1"});
    advance(50ms);
    EXPECT_EQ(log.back(), "aim 4");
    up(arrow(Qt::Key_Right));
    // The heading is back at zero when aiming stops, so the delegate hears 0 and not the last
    // aimed value of 4.
    EXPECT_EQ(log.back(), "stop aiming 0");
    EXPECT_EQ(keyboard->keyboardHeading(), 0);
    keyboard->setupWithHeading(1, 0.5);
    // Turning left wraps below zero: 1 - 3 = -2, which becomes 358.
    down(arrow(Qt::Key_Left));
    EXPECT_EQ(log.back(), "aim 358");
}

TEST_F(KeyboardControlTest, ASecondArrowKeepsTheRunningDirectionAndEitherReleaseStops) {
    keyboard->setupWithHeading(90, 0.5);
    down(arrow(Qt::Key_Right));
    down(arrow(Qt::Key_Left));
    // The right press steps 90 to 93 and the tick steps it to 96. Had the left arrow taken over,
    // the tick would have gone back to 90, and the left press adds no entry of its own.
    advance(50ms);
    EXPECT_EQ(log, (QStringList{"aim 93", "aim 96"}));
    // The left arrow was not the one steering and the right one is still held, yet this release
    // ends the aiming.
    up(arrow(Qt::Key_Left));
    EXPECT_FALSE(keyboard->isAiming());
}

TEST_F(KeyboardControlTest, UpAndDownStepTheSpeedWithinZeroAndOne) {
    keyboard->setupWithHeading(0, 0.9);
    down(arrow(Qt::Key_Up));
    // The press steps 0.9 to 0.95 at once. The ticks at 150, 300 and 450 ms each add 0.05 but are
    // held at 1, and the delegate is told even when the speed no longer changes.
    advance(450ms);
    EXPECT_EQ(log, (QStringList{"speed 0.95", "speed 1", "speed 1", "speed 1"}));
    // The release resets the speed without telling the delegate.
    up(arrow(Qt::Key_Up));
    EXPECT_EQ(keyboard->keyboardSpeed(), 0);
    EXPECT_EQ(log.size(), 4);
    keyboard->setupWithHeading(0, 0.07);
    down(arrow(Qt::Key_Down));
    advance(150ms);
    // mid(4) skips the four entries of the upward part. From 0.07 the steps are 0.02 on the press
    // and then 0, since 0.02 - 0.05 is held at the lower end.
    EXPECT_EQ(log.mid(4), (QStringList{"speed 0.02", "speed 0"}));
}

TEST_F(KeyboardControlTest, LettersWinOverArrowsInOneSet) {
    // The arrow comes first in the set, so the result depends on the kind of key and not on its
    // place.
    EXPECT_TRUE(keyboard->pressesBegan({arrow(Qt::Key_Right), key("s")}));
    EXPECT_EQ(log, QStringList{"roll 180"});
    EXPECT_FALSE(keyboard->isAiming());
}

TEST_F(KeyboardControlTest, OnTheRoverTurningKeysAreHandledButChangeNothing) {
    rover = true;
    // The control asks the query again when this notification arrives; the direct robotChanged()
    // call further down has the same effect on the labels.
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_TRUE(keyboard->leftLabel()->isHidden());
    EXPECT_TRUE(keyboard->rightArrow()->isHidden());
    EXPECT_FALSE(keyboard->upLabel()->isHidden());
    // With the rover the given heading of 120 is dropped and the control stays at 0.
    keyboard->setupWithHeading(120, 0.5);
    EXPECT_EQ(keyboard->keyboardHeading(), 0);
    // True means that the key was taken, so the caller does not pass it on, although no aiming
    // starts and nothing is logged.
    EXPECT_TRUE(down(arrow(Qt::Key_Left)));
    EXPECT_TRUE(up(arrow(Qt::Key_Left)));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(keyboard->isAiming());
    rover = false;
    keyboard->robotChanged();
    EXPECT_FALSE(keyboard->leftLabel()->isHidden());
}

TEST_F(KeyboardControlTest, ShiftBoostsAndControlSlowsUntilBothSidesAreReleased) {
    EXPECT_TRUE(down(KeyPress::modifier(KeyPress::leftShiftUsage)));
    EXPECT_TRUE(down(KeyPress::modifier(KeyPress::rightShiftUsage)));
    EXPECT_TRUE(keyboard->isBoosted());
    // Each side is tracked by itself, so the right key keeps the boost going after the left one is
    // up.
    up(KeyPress::modifier(KeyPress::leftShiftUsage));
    EXPECT_TRUE(keyboard->isBoosted());
    EXPECT_FALSE(keyboard->leftShiftDown());
    up(KeyPress::modifier(KeyPress::rightShiftUsage));
    EXPECT_FALSE(keyboard->isBoosted());
    down(KeyPress::modifier(KeyPress::rightControlUsage));
    EXPECT_TRUE(keyboard->isSlowed());
    EXPECT_TRUE(keyboard->rightControlDown());
    up(KeyPress::modifier(KeyPress::rightControlUsage));
    EXPECT_FALSE(keyboard->isSlowed());
    // Boost and slow are states to be read from the control; the delegate hears nothing of them.
    EXPECT_TRUE(log.isEmpty());
}

// The picture shows which keys the screen hears: a held key's cap is lit until it is released
// or the screen stops listening.
TEST_F(KeyboardControlTest, HeldKeysAreLitUntilReleased) {
    down(key("w"));
    down(key("d"));
    down(arrow(Qt::Key_Up));
    EXPECT_TRUE(keyboard->w()->isLit());
    EXPECT_TRUE(keyboard->d()->isLit());
    EXPECT_TRUE(keyboard->upLabel()->isLit());
    EXPECT_EQ(keyboard->upArrow()->color(), QColor(Qt::white));
    EXPECT_FALSE(keyboard->a()->isLit());
    EXPECT_FALSE(keyboard->downLabel()->isLit());
    up(key("w"));
    up(arrow(Qt::Key_Up));
    EXPECT_FALSE(keyboard->w()->isLit());
    EXPECT_TRUE(keyboard->d()->isLit());
    EXPECT_FALSE(keyboard->upLabel()->isLit());
    EXPECT_NE(keyboard->upArrow()->color(), QColor(Qt::white));
    // stop() does something only while rolling, which holds here because d is still down.
    keyboard->stop();
    EXPECT_FALSE(keyboard->d()->isLit());
}

TEST_F(KeyboardControlTest, KeysOutsideTheTableAreLeftToTheCaller) {
    EXPECT_FALSE(keyboard->pressesBegan({}));
    // With no known key in the set the answer is false, and neither the list of headings nor the
    // log is touched.
    EXPECT_FALSE(keyboard->pressesBegan({key("q"), arrow(Qt::Key_Escape)}));
    EXPECT_FALSE(keyboard->pressesEnded({key("x")}));
    EXPECT_TRUE(keyboard->headingValues().isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(KeyboardControlTest, RepeatsOfAHeldKeyChangeNothing) {
    down(key("w"));
    KeyPress repeated = key("w");
    repeated.isAutoRepeat = true;
    // X11 sends a release and a press for every repeat.
    EXPECT_TRUE(up(repeated));
    EXPECT_TRUE(down(repeated));
    // The repeated release was reported as handled but did not remove w, and the repeated press
    // did not list it a second time or restart the timer.
    EXPECT_EQ(keyboard->headingValues().size(), 1);
    EXPECT_EQ(log, QStringList{"roll 0"});
    EXPECT_TRUE(keyboard->isRolling());
}

TEST_F(KeyboardControlTest, StopEndsEverythingButOnlyWhileRolling) {
    keyboard->setupWithHeading(10, 0.5);
    down(arrow(Qt::Key_Right));
    // Only aiming is under way, with no letter held, so this stop() leaves it running.
    keyboard->stop();
    EXPECT_TRUE(keyboard->isAiming());
    up(arrow(Qt::Key_Right));
    log.clear();
    down(key("d"));
    down(arrow(Qt::Key_Up));
    keyboard->stop();
    // The first two entries come from the presses. stop() then ends rolling before aiming, and it
    // reports the end of aiming even though no arrow was turning the robot.
    EXPECT_EQ(log, (QStringList{"roll 90", "speed 0.55", "stop rolling 90", "stop aiming 0"}));
    EXPECT_FALSE(keyboard->isRolling());
    EXPECT_FALSE(keyboard->isChangingSpeed());
    EXPECT_EQ(keyboard->keyboardSpeed(), 0);
    // The held letter is still listed; its release removes it.
    EXPECT_EQ(keyboard->headingValues().size(), 1);
    up(key("d"));
    EXPECT_TRUE(keyboard->headingValues().isEmpty());
}

TEST_F(KeyboardControlTest, ThePictureTurnsItsArrowsAndLiftsTheLetters) {
    EXPECT_EQ(keyboard->upArrow()->rotation(), 0);
    // Rotations are in radians, clockwise from up: three quarters of a turn for left, half for
    // down and a quarter for right.
    EXPECT_DOUBLE_EQ(keyboard->leftArrow()->rotation(), 4.71238898038469);
    EXPECT_DOUBLE_EQ(keyboard->downArrow()->rotation(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(keyboard->downLabel()->rotation(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(keyboard->rightArrow()->rotation(), std::numbers::pi / 2);
    for (KeyboardLabel* letter : {keyboard->w(), keyboard->a(), keyboard->s(), keyboard->d()}) {
        EXPECT_TRUE(letter->hasShadow());
    }
    EXPECT_FALSE(keyboard->upLabel()->hasShadow());
}
