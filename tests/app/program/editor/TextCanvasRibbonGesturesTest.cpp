/*
 * Feeds touch points to the ribbon's gesture logic with no widget behind it and checks what gets
 * picked. A press starts a touch, moves shift the selection, and a release reports the picked
 * entry to the observer, which the fixture records beside counts of rows opened and closed. Time
 * passes when a test advances the manual queue installed as the main queue; letting it pass the
 * long press opens a row of options above the bar. The ribbon lives on between touches, so the
 * tests also check that it comes back to rest.
 */
#include "app/program/editor/TextCanvasRibbonGestures.h"

#include "tests/app/program/editor/RibbonTestModels.h"
#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::ribbonKey;
using Row = TextCanvasRibbonGestures::Row;
using KeyRef = TextCanvasRibbonGestures::KeyRef;

namespace {

// Four keys of 100 points on a 400-point bar: A and C alone, B (left half) with three options,
// D (right half) with two.
class TextCanvasRibbonGesturesTest : public testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        ribbon = std::make_unique<TextCanvasRibbonGestures>(QList<TextCanvasRibbonModel>{
            ribbonKey("A"), ribbonKey("B", QStringList{"B1", "B2", "B3"}), ribbonKey("C"), ribbonKey("D", QStringList{"D1", "D2"})});
        ribbon->setBarWidth(400);
        TextCanvasRibbonGestures::Observer observer;
        observer.picked = [this](const TextCanvasRibbonModel& entry) { picks.append(entry.displayString); };
        observer.extraRowOpened = [this] { ++rowsOpened; };
        observer.extraRowCollapsed = [this] { ++rowsCollapsed; };
        ribbon->setObserver(observer);
    }
    // The reverse of SetUp(): the ribbon goes while its queue is still installed, so its
    // destructor does not run without one.
    void TearDown() override {
        ribbon.reset();
        MainQueue::install(nullptr);
    }

    // 250 ms is past the 200 ms of a long press, so a key with options has its row open on return.
    void hold(QPointF at) {
        ribbon->press(at);
        queue.advance(250ms);
    }
    // 0 is a key at rest and 2 a pressed base key; 1 is seen on the selected entry once a row is
    // open.
    unsigned state(Row row, int index) const { return ribbon->state(KeyRef{row, index}); }
    void expectIdle() const {
        EXPECT_FALSE(ribbon->selectedView());
        EXPECT_FALSE(ribbon->longPressedView());
        EXPECT_FALSE(ribbon->extraRow());
        for (int index = 0; index < 4; ++index) EXPECT_EQ(state(Row::Base, index), 0u) << index;
        // A long-press delay left pending could open a row during the next touch.
        EXPECT_EQ(queue.pendingCount(), 0u);
    }

    ManualQueue queue;
    std::unique_ptr<TextCanvasRibbonGestures> ribbon;
    QStringList picks;
    int rowsOpened = 0;
    int rowsCollapsed = 0;
};

}  // namespace

TEST_F(TextCanvasRibbonGesturesTest, KeysShareTheBarEquallyOnWholePoints) {
    EXPECT_EQ(ribbon->baseKeyFrame(0), QRectF(0, 0, 100, 54));
    EXPECT_EQ(ribbon->baseKeyFrame(3), QRectF(300, 0, 100, 54));
    // 1001 / 4 = 250.25, so on whole points the keys cannot all be equally wide. Each has to start
    // where the one before ended, and the last has to reach 1001, or the bar would show a gap.
    ribbon->setBarWidth(1001);
    double right = 0;
    for (int index = 0; index < 4; ++index) {
        const QRectF frame = ribbon->baseKeyFrame(index);
        EXPECT_EQ(frame.left(), right);
        EXPECT_NEAR(frame.width(), 250.25, 1.0);
        right = frame.right();
    }
    EXPECT_EQ(right, 1001);
}

TEST_F(TextCanvasRibbonGesturesTest, EachTouchPicksAtMostOneEntry) {
    // A Wait is 100 ms and ignores its point: one keeps the touch a tap, three make 300 ms and
    // pass the long press's 200 ms.
    struct Step {
        enum Kind { Press, Move, Wait, Release } kind;
        QPointF at;
    };
    using S = Step;
    struct Case {
        const char* name;
        QList<Step> steps;
        QStringList picks;
        int rowsOpened;
    };
    // B's row covers x 0 to 300, so x 150 falls on its entry 1, B2; D's row starts at 200, so x
    // 230 falls on D1. The held key's own area wins over the row: 160, 20 gives B, not B2. Lifting
    // at y 80, below the 54-point bar, picks nothing, and y 120 is past twice the height, 108,
    // which ends the touch even if the finger returns.
    const Case cases[] = {
        {"tap", {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Release, {150, 27}}}, {"B"}, 0},
        {"hold a key without options", {{S::Press, {50, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Release, {50, 27}}}, {"A"}, 0},
        {"hold a key with options and lift", {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Release, {152, 29}}}, {"B"}, 1},
        {"slide onto the second option",
         {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {150, -20}}, {S::Release, {150, -20}}}, {"B2"}, 1},
        {"slide onto an option of the right half",
         {{S::Press, {350, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {230, -20}}, {S::Release, {230, -20}}}, {"D1"}, 1},
        {"slide onto an option and back onto the held key",
         {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {250, -20}}, {S::Move, {160, 20}}, {S::Release, {160, 20}}},
         {"B"}, 1},
        {"slide below the bar", {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {150, 80}}, {S::Release, {150, 80}}}, {}, 1},
        {"slide below the bar without a row", {{S::Press, {150, 27}}, {S::Move, {150, 80}}, {S::Release, {150, 80}}}, {}, 0},
        {"slide beyond twice the bar's height and back",
         {{S::Press, {150, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {150, 120}}, {S::Move, {150, -20}}, {S::Release, {150, -20}}},
         {}, 1},
        {"pan across the base row", {{S::Press, {150, 27}}, {S::Move, {250, 27}}, {S::Move, {350, 27}}, {S::Release, {350, 27}}}, {"B"}, 0},
        {"pan across the base row after the hold",
         {{S::Press, {50, 27}}, {S::Wait, {}}, {S::Wait, {}}, {S::Wait, {}}, {S::Move, {350, 27}}, {S::Release, {350, 27}}}, {"A"}, 0},
        {"press on no key", {{S::Press, {150, 60}}, {S::Release, {150, 60}}}, {}, 0},
    };
    for (const Case& c : cases) {
        picks.clear();
        rowsOpened = rowsCollapsed = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Press: ribbon->press(step.at); break;
            case Step::Move: ribbon->move(step.at); break;
            case Step::Wait: queue.advance(100ms); break;
            case Step::Release: ribbon->release(step.at); break;
            }
        }
        EXPECT_EQ(picks, c.picks) << c.name;
        EXPECT_EQ(rowsOpened, c.rowsOpened) << c.name;
        // An opened row has to close exactly once. One ribbon serves all the cases, so anything
        // left open or marked would leak into the next.
        EXPECT_EQ(rowsCollapsed, c.rowsOpened) << c.name;
        expectIdle();
    }
}

TEST_F(TextCanvasRibbonGesturesTest, ATapPressesItsKeyAndLeavesItAtRestAfterThePick) {
    ribbon->press({150, 27});
    EXPECT_EQ(ribbon->selectedView(), (KeyRef{Row::Base, 1}));
    EXPECT_EQ(state(Row::Base, 1), 2u);
    EXPECT_EQ(state(Row::Base, 0), 0u);
    queue.advance(100ms);
    ribbon->release({150, 27});
    EXPECT_EQ(picks, QStringList{"B"});
    EXPECT_EQ(state(Row::Base, 1), 0u);
    EXPECT_EQ(rowsOpened, 0);
}

TEST_F(TextCanvasRibbonGesturesTest, HoldingAKeyOfTheLeftHalfOpensItsRowFromTheBarsLeftEdge) {
    hold({150, 27});
    ASSERT_TRUE(ribbon->extraRow());
    const TextCanvasRibbonGestures::ExtraRow& row = *ribbon->extraRow();
    EXPECT_EQ(row.heldKey, 1);
    EXPECT_EQ(row.entries.size(), 3);
    // Three options of 100 points make 300 from the bar's left edge, and y -54 puts the row right
    // above the bar. Key frames count from the row's own corner.
    EXPECT_EQ(row.frame, QRectF(0, -54, 300, 54));
    EXPECT_EQ(row.keyFrame(1), QRectF(100, 0, 100, 54));
    // 9 is 1 for a top line plus 8 for a right one; the 11 of a right-half row adds 2 for a left
    // one.
    EXPECT_EQ(row.edges(0), 9u);
    EXPECT_EQ(row.edges(2), 9u);
    EXPECT_EQ(ribbon->longPressedView(), 1);
    EXPECT_EQ(state(Row::Base, 1), 1u);

    ribbon->move({150, -20});
    EXPECT_EQ(ribbon->selectedView(), (KeyRef{Row::Extra, 1}));
    EXPECT_EQ(state(Row::Extra, 1), 1u);
    // The held key steps back to the pressed look while the selection is in the row.
    EXPECT_EQ(state(Row::Base, 1), 2u);
    ribbon->move({250, -20});
    EXPECT_EQ(state(Row::Extra, 1), 0u);
    EXPECT_EQ(state(Row::Extra, 2), 1u);
    // Only the horizontal position counts, even over the base row.
    ribbon->move({50, 30});
    EXPECT_EQ(ribbon->selectedView(), (KeyRef{Row::Extra, 0}));
    ribbon->release({50, 30});
    EXPECT_EQ(picks, QStringList{"B1"});
}

TEST_F(TextCanvasRibbonGesturesTest, HoldingAKeyOfTheRightHalfOpensARowEndingAtTheRightEdgeWithALeftLine) {
    hold({350, 27});
    ASSERT_TRUE(ribbon->extraRow());
    // Two options need 200 points, so the row starts at 400 - 200 = 200.
    EXPECT_EQ(ribbon->extraRow()->frame, QRectF(200, -54, 200, 54));
    EXPECT_EQ(ribbon->extraRow()->edges(0), 11u);
    EXPECT_EQ(ribbon->extraRow()->edges(1), 9u);
    // A finger beside the row leaves the pick where it was.
    ribbon->move({150, -20});
    EXPECT_EQ(ribbon->selectedView(), (KeyRef{Row::Base, 3}));
    EXPECT_EQ(state(Row::Base, 3), 2u);
}

TEST_F(TextCanvasRibbonGesturesTest, SlidingFarBelowTheBarClosesTheRowBeforeTheLift) {
    hold({150, 27});
    ribbon->move({150, -20});
    // 109 is just past 2 * 54 = 108, so the row closes on the move itself. The touch is then over:
    // coming back selects nothing and the lift picks nothing.
    ribbon->move({150, 109});
    EXPECT_EQ(rowsCollapsed, 1);
    EXPECT_FALSE(ribbon->extraRow());
    EXPECT_EQ(state(Row::Base, 1), 0u);
    ribbon->move({150, 20});
    EXPECT_FALSE(ribbon->selectedView());
    ribbon->release({150, 20});
    EXPECT_TRUE(picks.isEmpty());
    // The next touch works as ever.
    ribbon->press({50, 27});
    ribbon->release({50, 27});
    EXPECT_EQ(picks, QStringList{"A"});
}

TEST_F(TextCanvasRibbonGesturesTest, TouchesTakenAwayPickNothingAndCloseTheRow) {
    hold({150, 27});
    ribbon->move({150, -20});
    ribbon->cancelTouches();
    EXPECT_EQ(rowsCollapsed, 1);
    // A release that still arrives after the cancel must not count as a pick.
    ribbon->release({150, -20});
    EXPECT_TRUE(picks.isEmpty());
    expectIdle();
}

TEST_F(TextCanvasRibbonGesturesTest, AnEmptyRibbonIgnoresTouches) {
    ribbon->setCharacterModels({});
    hold({150, 27});
    ribbon->move({150, -20});
    ribbon->release({150, -20});
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_EQ(rowsOpened, 0);
}

TEST_F(TextCanvasRibbonGesturesTest, OnlyTheBarsOwnRecognizersRecognizeTogether) {
    PanGestureRecognizer stranger;
    EXPECT_TRUE(ribbon->shouldRecognizeSimultaneously(ribbon->panGestureRecognizer(), ribbon->touchDownRecognizer()));
    EXPECT_TRUE(ribbon->shouldRecognizeSimultaneously(ribbon->longPressRecognizer(), ribbon->panGestureRecognizer()));
    EXPECT_FALSE(ribbon->shouldRecognizeSimultaneously(ribbon->panGestureRecognizer(), stranger));
    // hold() and the three waits of the table above rely on this duration.
    EXPECT_EQ(ribbon->longPressRecognizer().minimumPressDuration(), 200ms);
}
