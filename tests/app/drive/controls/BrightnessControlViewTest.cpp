/*
 * Exercises brightness stepping from held keys, first through the static functions nextValue and
 * shouldHandleKeyPresses, then through a live view. The fixture is the view's own delegate, so
 * each reported step lands in values in order. Presses carry the starting brightness with them,
 * and repeats come only when a test advances the manual queue.
 */
#include "app/drive/controls/BrightnessControlView.h"

#include "app/drive/controls/BrightnessControlViewDelegate.h"
#include "app/drive/controls/KeyboardLabel.h"
#include "tests/app/drive/controls/ControlsFixture.h"

#include <QList>

#include <memory>
#include <numbers>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

// Key sets are bit masks: 32 is shift, 8 up and 16 down, so a further key such as 2 can be added
// without disturbing them.
constexpr int shiftUp = 8 + 32;
constexpr int shiftDown = 16 + 32;

class BrightnessControlViewTest : public kuldar::test::ControlsFixture, public BrightnessControlViewDelegate {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        view = std::make_unique<BrightnessControlView>();
        view->setDelegate(this);
    }
    void TearDown() override {
        // The view goes while the manual queue is still installed, because the base TearDown
        // uninstalls it.
        view.reset();
        ControlsFixture::TearDown();
    }
    void willChangeBrightnessToValue(float value) override { values.append(value); }

    std::unique_ptr<BrightnessControlView> view;
    QList<float> values;
};

}  // namespace

TEST(BrightnessStepTest, StepsAreTakenInSinglePrecisionAndNeverLeaveTheRange) {
    float current = 0.5f;
    // An empty result ends the loop. From 0.5 the steps run 0.55, 0.6 and so on to 0.95, which
    // makes nine.
    QList<float> up;
    while (const auto next = BrightnessControlView::nextValue(current, true)) up.append(current = *next);
    ASSERT_EQ(up.size(), 9);
    EXPECT_EQ(up.front(), 0.5f + 0.05f);
    EXPECT_NEAR(up.back(), 0.95, 1e-6);
    // The tenth sum lies just above 1.
    EXPECT_GT(current + 0.05f, 1.0f);

    current = 1.0f;
    int downSteps = 0;
    // Nineteen steps lead from 1 to about 0.05; the twentieth, nominally to 0, is refused.
    while (const auto next = BrightnessControlView::nextValue(current, false)) {
        current = *next;
        ++downSteps;
    }
    EXPECT_EQ(downSteps, 19);
    EXPECT_NEAR(current, 0.05, 1e-6);
    // 0.98 + 0.05 is 1.03, and such a step is refused rather than shortened to 1.
    EXPECT_FALSE(BrightnessControlView::nextValue(0.98f, true));
    EXPECT_FALSE(BrightnessControlView::nextValue(0.0f, false));
}

TEST(BrightnessStepTest, OnlyShiftWithUpOrDownIsHandled) {
    EXPECT_TRUE(BrightnessControlView::shouldHandleKeyPresses(shiftUp));
    EXPECT_TRUE(BrightnessControlView::shouldHandleKeyPresses(shiftDown));
    // An extra key held along with the pair does not spoil it.
    EXPECT_TRUE(BrightnessControlView::shouldHandleKeyPresses(2 + 8 + 32));
    EXPECT_FALSE(BrightnessControlView::shouldHandleKeyPresses(8));
    EXPECT_FALSE(BrightnessControlView::shouldHandleKeyPresses(32));
    EXPECT_FALSE(BrightnessControlView::shouldHandleKeyPresses(2 + 32));
    EXPECT_FALSE(BrightnessControlView::shouldHandleKeyPresses(1));
}

TEST_F(BrightnessControlViewTest, HoldingShiftUpStepsAtOnceThenEveryFifteenHundredthsUntilTheTop) {
    view->pressesBegan(shiftUp, 0.5f);
    EXPECT_EQ(values, QList<float>{0.55f});
    advance(150ms);
    EXPECT_EQ(values.size(), 2);
    // Two seconds hold thirteen more periods of 150 ms, but only seven steps are left below the
    // top.
    advance(2s);
    ASSERT_EQ(values.size(), 9);
    EXPECT_NEAR(values.back(), 0.95, 1e-6);
    EXPECT_FALSE(view->isStepping());
    EXPECT_FALSE(view->isUp());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(BrightnessControlViewTest, AStepThatWouldLeaveTheRangeReportsNothingAndStops) {
    view->pressesBegan(shiftUp, 0.98f);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(view->isStepping());
    // The view keeps the brightness it was handed even when the step from it is refused.
    EXPECT_EQ(view->current(), 0.98f);
    view->pressesBegan(shiftDown, 0.0f);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(view->isStepping());
}

TEST_F(BrightnessControlViewTest, KeysWithoutShiftStartNothing) {
    view->pressesBegan(8, 0.5f);
    view->pressesBegan(32, 0.5f);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(view->isStepping());
}

TEST_F(BrightnessControlViewTest, AHeldKeyKeepsItsTimerAndTakesTheNewDirection) {
    view->pressesBegan(shiftUp, 0.5f);
    // A second press during a hold reports nothing itself; it only turns the direction for the
    // next tick, which goes from 0.55 back to 0.5.
    view->pressesBegan(shiftDown | 2, 0.55f);
    EXPECT_EQ(values, QList<float>{0.55f});
    advance(150ms);
    EXPECT_EQ(values.back(), 0.55f - 0.05f);
    view->pressesEnded();
    EXPECT_FALSE(view->isStepping());
    advance(1s);
    EXPECT_EQ(values.size(), 2);
    view->pressesBegan(shiftDown, 0.3f);
    // Stopping directly ends a hold just as releasing the keys does.
    view->stop();
    EXPECT_FALSE(view->isStepping());
}

TEST_F(BrightnessControlViewTest, TheDownArrowIsTheUpArrowTurned) {
    EXPECT_TRUE(view->upArrow()->showsArrow());
    EXPECT_TRUE(view->downArrow()->showsArrow());
    EXPECT_EQ(view->upArrow()->rotation(), 0);
    // Rotations are in radians, so pi is a half turn.
    EXPECT_DOUBLE_EQ(view->downArrow()->rotation(), std::numbers::pi);
}
