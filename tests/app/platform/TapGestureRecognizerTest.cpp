/*
 * Feeds touches through a recognizer group to a tap recognizer that needs three taps, and counts
 * how often it reports. Time comes from a hand-driven main queue, so a pause between clicks is
 * exactly as long as a test makes it.
 */
#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/TapGestureRecognizer.h"
#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

class TapGestureRecognizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        tap.setNumberOfTapsRequired(3);
        group.add(tap);
    }
    // The queue is a member of the fixture, so the shared main queue must let go of it before it
    // is destroyed.
    void TearDown() override { MainQueue::install(nullptr); }

    void click(QPointF at = {10, 10}, QPointF releasedAt = {10, 10}) {
        group.touchesBegan(at);
        group.touchesMoved(releasedAt);
        group.touchesEnded(releasedAt);
    }

    ManualQueue queue;
    int recognized = 0;
    TapGestureRecognizer tap{[this](GestureRecognizer& recognizer) {
        EXPECT_EQ(recognizer.state(), GestureState::Ended);
        ++recognized;
    }};
    GestureRecognizerGroup group;
};

TEST_F(TapGestureRecognizerTest, TheThirdClickInARowIsRecognizedOnce) {
    click();
    // Within the tap interval, so the count survives; the 400 ms of the next test end it.
    queue.advance(300ms);
    click();
    EXPECT_EQ(recognized, 0);
    click();
    EXPECT_EQ(recognized, 1);
    EXPECT_EQ(tap.tapsCounted(), 0);
    click();
    click();
    EXPECT_EQ(recognized, 1) << "counting starts again after a recognition";
}

TEST_F(TapGestureRecognizerTest, APauseOrAStrayClickStartsTheCountAgain) {
    click();
    click();
    queue.advance(400ms);  // past the tap interval
    click();
    EXPECT_EQ(recognized, 0);
    EXPECT_EQ(tap.tapsCounted(), 1);

    click();
    click({10, 10}, {40, 10});  // a drag, not a tap
    EXPECT_EQ(tap.tapsCounted(), 0);
    // The drag cleared the count, so these two clicks make two, and the third one below is
    // recognized.
    click();
    click();
    EXPECT_EQ(recognized, 0);
    click();
    EXPECT_EQ(recognized, 1);

    click();
    group.touchesBegan({10, 10});
    group.touchesCancelled();
    EXPECT_EQ(tap.tapsCounted(), 0) << "taken-away touches forget the taps";
}

}  // namespace
