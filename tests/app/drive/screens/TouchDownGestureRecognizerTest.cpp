/*
 * Feeds touches straight into the touch-down recognizer and compares the list of actions it sends.
 * A touch gives Began at the press and one closing action, Ended or Cancelled, after which the
 * recognizer is back at Possible. The cases cover a second finger, cancelling with and without a
 * touch, and a press made while disabled.
 */
#include "app/drive/screens/CancelGesture.h"
#include "app/drive/screens/TouchDownGestureRecognizer.h"

#include <QList>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// A touch-down recognizer that writes down the state of every action it sends.
struct RecordedTouchDown {
    RecordedTouchDown() {
        // The state is noted during the action because the recognizer returns to Possible right
        // after the closing one. The lambda holds `this`, so the struct must stay where it was
        // built.
        recognizer.setAction([this](GestureRecognizer& sender) { actions.append(sender.state()); });
    }
    TouchDownGestureRecognizer recognizer;
    QList<GestureState> actions;
};

}  // namespace

TEST(TouchDownGestureRecognizerTest, BeginsAtThePressAndEndsAtTheLiftWithoutChanges) {
    RecordedTouchDown touch;
    touch.recognizer.touchesBegan({5, 6});
    EXPECT_EQ(touch.actions, QList<GestureState>{GestureState::Began});
    EXPECT_EQ(touch.recognizer.location(), QPointF(5, 6));
    // A move of 35 points sends no action.
    touch.recognizer.touchesMoved({40, 6});
    touch.recognizer.touchesEnded({40, 6});
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(touch.actions, (QList<GestureState>{GestureState::Began, GestureState::Ended}));
    EXPECT_EQ(touch.recognizer.location(), QPointF(40, 6));
    // Ready for the next touch.
    EXPECT_EQ(touch.recognizer.state(), GestureState::Possible);
    touch.recognizer.touchesBegan({1, 1});
    // The third action is the new Began: an ended touch leaves nothing behind that blocks the
    // next.
    EXPECT_EQ(touch.actions.size(), 3);
}

TEST(TouchDownGestureRecognizerTest, ASecondFingerDoesNotBeginAgainAndTheFirstLiftEnds) {
    RecordedTouchDown touch;
    touch.recognizer.touchesBegan({5, 6});
    touch.recognizer.touchesBegan({30, 6});
    EXPECT_EQ(touch.actions, QList<GestureState>{GestureState::Began});
    touch.recognizer.touchesEnded({30, 6});
    // The gesture has already ended with the other finger, so this lift adds no second Ended.
    touch.recognizer.touchesEnded({5, 6});
    EXPECT_EQ(touch.actions, (QList<GestureState>{GestureState::Began, GestureState::Ended}));
}

TEST(TouchDownGestureRecognizerTest, CancelTakesTheGestureAwayForTheRestOfTheTouch) {
    RecordedTouchDown touch;
    touch.recognizer.touchesBegan({5, 6});
    cancel(touch.recognizer);
    EXPECT_EQ(touch.actions, (QList<GestureState>{GestureState::Began, GestureState::Cancelled}));
    EXPECT_TRUE(touch.recognizer.isEnabled());
    EXPECT_EQ(touch.recognizer.state(), GestureState::Possible);
    // The finger still down is no longer followed; the next touch is.
    touch.recognizer.touchesEnded({5, 6});
    // Still Began and Cancelled: no Ended follows a cancelled touch.
    EXPECT_EQ(touch.actions.size(), 2);
    touch.recognizer.touchesBegan({7, 7});
    EXPECT_EQ(touch.actions.last(), GestureState::Began);
}

TEST(TouchDownGestureRecognizerTest, CancelOnAnIdleRecognizerChangesNothing) {
    RecordedTouchDown touch;
    cancel(touch.recognizer);
    EXPECT_TRUE(touch.recognizer.isEnabled());
    EXPECT_EQ(touch.recognizer.state(), GestureState::Possible);
    // No Cancelled is sent, since no Began came before it.
    EXPECT_TRUE(touch.actions.isEmpty());
    touch.recognizer.touchesBegan({1, 2});
    EXPECT_EQ(touch.actions, QList<GestureState>{GestureState::Began});
}

TEST(TouchDownGestureRecognizerTest, ADisabledRecognizerIgnoresTouchesBegunMeanwhile) {
    RecordedTouchDown touch;
    touch.recognizer.setEnabled(false);
    touch.recognizer.touchesBegan({1, 2});
    touch.recognizer.setEnabled(true);
    // Enabling again does not adopt a finger that is already down, so its lift sends nothing,
    // neither a late Began nor an Ended without one.
    touch.recognizer.touchesEnded({1, 2});
    EXPECT_TRUE(touch.actions.isEmpty());
}
