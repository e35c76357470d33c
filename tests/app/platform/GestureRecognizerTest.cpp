/*
 * Feeds touches to recognizers by hand, alone or through a group, and checks the order of the
 * actions they report. Time passes only through queue.advance, since the fixture installs its
 * manual queue as the main queue. Every recorded action adds one line to a shared log, so an
 * expected list also proves that nothing else was reported. The return to the possible state adds
 * no line and is checked through state().
 */
#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/LongPressGestureRecognizer.h"
#include "app/platform/PanGestureRecognizer.h"
#include "link/platform/ManualQueue.h"

#include <QList>

#include <gtest/gtest.h>

#include <memory>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

class GestureRecognizerTest : public testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override { MainQueue::install(nullptr); }

    // Records "<name> <state>" for every action of the recognizer.
    void record(GestureRecognizer& recognizer, const QString& name) {
        // The state serves as an index, so the names must stay in the order of GestureState. The
        // action captures the fixture, whose log outlives the recognizers made inside a test.
        recognizer.setAction([this, name](GestureRecognizer& sender) {
            static const char* const names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
            log.append(name + QLatin1Char(' ') + QLatin1String(names[int(sender.state())]));
        });
    }

    ManualQueue queue;
    QStringList log;
};

}  // namespace

TEST_F(GestureRecognizerTest, LongPressBeginsAfterItsDurationOnTheMainQueueAndFollowsTheFinger) {
    LongPressGestureRecognizer press;
    record(press, "hold");
    press.setMinimumPressDuration(200ms);
    press.touchesBegan({10, 10});
    // One millisecond short of the 200 set above; the later step of 1ms completes it. The move
    // between them is 5 points long (4 across, 3 down) and doesn't restart the wait.
    queue.advance(199ms);
    EXPECT_TRUE(log.isEmpty());
    press.touchesMoved({14, 13});  // within the allowed movement
    queue.advance(1ms);
    EXPECT_EQ(log, QStringList{"hold began"});
    EXPECT_EQ(press.location(), QPointF(14, 13));
    // Far beyond the movement allowed while waiting, but once the press has begun a move is
    // reported as a change and no longer fails it.
    press.touchesMoved({100, 100});
    press.touchesEnded({100, 100});
    EXPECT_EQ(log, (QStringList{"hold began", "hold changed", "hold ended"}));
    EXPECT_EQ(press.state(), GestureState::Possible);
}

TEST_F(GestureRecognizerTest, LongPressFailsWhenLiftedOrMovedTooFarBeforeItsTime) {
    for (const bool lift : {true, false}) {
        LongPressGestureRecognizer press;
        record(press, "hold");
        press.touchesBegan({10, 10});
        if (lift)
            press.touchesEnded({10, 10});
        else
            press.touchesMoved({10, 21});
        // Longer than the default press duration, so a press that was still waiting would begin
        // here. The move above went 11 points down. The empty queue shows that the timer was
        // withdrawn, not merely ignored when it fired.
        queue.advance(1s);
        EXPECT_TRUE(log.isEmpty()) << lift;
        EXPECT_EQ(queue.pendingCount(), 0u);
        press.touchesEnded({10, 21});
    }
}

TEST_F(GestureRecognizerTest, PanBeginsPastItsStartingDistanceAndFailsWithoutIt) {
    PanGestureRecognizer pan;
    record(pan, "pan");
    pan.touchesBegan({0, 0});
    pan.touchesMoved({6, 8});  // exactly the starting distance: not yet
    pan.touchesEnded({6, 8});
    EXPECT_TRUE(log.isEmpty());
    pan.touchesBegan({0, 0});
    pan.touchesMoved({0, 11});
    pan.touchesMoved({20, 11});
    // Counted from where the finger came down, (0, 0). Counted from (0, 11), where the pan began,
    // it would be (20, 0).
    EXPECT_EQ(pan.translation(), QPointF(20, 11));
    pan.touchesEnded({20, 11});
    EXPECT_EQ(log, (QStringList{"pan began", "pan changed", "pan ended"}));
}

TEST_F(GestureRecognizerTest, ByDefaultTheFirstToBeginStopsTheOthersOfItsView) {
    // Declared before the recognizers and so destroyed after them: each leaves its group on
    // destruction, which needs the group to exist still.
    GestureRecognizerGroup group;
    LongPressGestureRecognizer press;
    PanGestureRecognizer pan;
    record(press, "hold");
    record(pan, "pan");
    group.add(press);
    group.add(pan);
    group.touchesBegan({0, 0});
    queue.advance(600ms);
    group.touchesMoved({0, 50});  // the pan would begin here, but the long press holds the touch
    group.touchesEnded({0, 50});
    EXPECT_EQ(log, (QStringList{"hold began", "hold changed", "hold ended"}));

    log.clear();
    // With both allowed to run, one move of 50 points changes the press and begins the pan. The
    // log follows the order in which they were added, the press first for each event.
    group.setSimultaneityRule([](const GestureRecognizer&, const GestureRecognizer&) { return true; });
    group.touchesBegan({0, 0});
    queue.advance(600ms);
    group.touchesMoved({0, 50});
    group.touchesEnded({0, 50});
    EXPECT_EQ(log, (QStringList{"hold began", "hold changed", "pan began", "hold ended", "pan ended"}));
}

TEST_F(GestureRecognizerTest, TouchesTakenAwayCancelTheGestureAndARemovedRecognizerHearsNothing) {
    GestureRecognizerGroup group;
    auto pan = std::make_unique<PanGestureRecognizer>();
    PanGestureRecognizer other;
    record(*pan, "pan");
    group.add(*pan);
    group.add(other);
    group.touchesBegan({0, 0});
    group.touchesMoved({0, 30});
    group.touchesCancelled();
    EXPECT_EQ(log, (QStringList{"pan began", "pan cancelled"}));
    EXPECT_EQ(pan->state(), GestureState::Possible);

    pan.reset();  // leaves the group
    EXPECT_EQ(group.recognizers(), QList<GestureRecognizer*>{&other});
    // A group still holding the destroyed recognizer would call through a dangling pointer here.
    group.touchesBegan({0, 0});
    group.touchesEnded({0, 0});
}
