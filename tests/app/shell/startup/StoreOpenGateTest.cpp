/*
 * Drives the gate that opens the programs' store and then the sensors' store, using scripted
 * answers and a queue whose time moves only when a test advances it. `start` builds a gate around
 * two callbacks that ask `answer` for the outcome of each try, and the presenter records what the
 * user would see. The tests then advance the time, answer or acknowledge what is shown, and check
 * whether the `opened` future has finished. Scripts and the presenter must be set before `start`,
 * because the first try happens inside `open`.
 */
#include "app/shell/startup/StoreOpenGate.h"

#include "app/shell/startup/StoreOpenMessages.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/shell/startup/RecordingStorePresenter.h"
#include "tests/support/MessageCapture.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::MessageCapture;
using kuldar::test::RecordingStorePresenter;

namespace {

// Used for both stores, so the path is the same even when the sensors fail; the tests compare
// messages built from the same outcome, not the path itself.
StoreOpenOutcome failed(StoreErrorCode code) {
    StoreOpenOutcome outcome;
    outcome.path = "/data/store/trov.sqlite";
    outcome.failure = code;
    return outcome;
}

// A store scripted by time: busy until `busyUntil`, then `after` (open unless set).
struct ScriptedStore {
    // Counted from the `start` of the gate, not from the queue's zero, and the end is exclusive:
    // with 500ms a try at 499 ms is busy and one at 500 ms gets `after`.
    MainQueue::Duration busyUntil{};
    // Wins over `busyUntil` and `after` until a test clears it.
    bool busyForEver = false;
    StoreOpenOutcome after;
    int attempts = 0;
};

class StoreOpenGateTest : public ::testing::Test {
protected:
    void SetUp() override { MainQueue::install(&queue); }
    void TearDown() override {
        // The gate goes while the queue is still installed, so nothing it does on its way out
        // finds the main queue gone.
        gate.reset();
        MainQueue::install(nullptr);
    }

    void start() {
        // One queue serves several starts in a test and its time never goes back, so each start
        // takes its own origin; without it, a second case's `busyUntil` would already have passed.
        const MainQueue::TimePoint origin = queue.now();
        // The callbacks refer to the fixture's scripts rather than copies, so a test can change
        // `programs` or `sensors` in the middle of a start and the next try sees it.
        gate = std::make_unique<StoreOpenGate>([this, origin] { return answer(programs, origin); },
                                               [this, origin] { return answer(sensors, origin); }, presenter);
        opened = gate->open();
    }
    StoreOpenOutcome answer(ScriptedStore& store, MainQueue::TimePoint origin) {
        // Counted before the outcome is chosen, so busy tries count too.
        ++store.attempts;
        if (store.busyForEver || queue.now() - origin < store.busyUntil) return failed(StoreErrorCode::Busy);
        return store.after;
    }

    ManualQueue queue;
    RecordingStorePresenter presenter;
    ScriptedStore programs;
    ScriptedStore sensors;
    std::unique_ptr<StoreOpenGate> gate;
    QFuture<void> opened;
    MessageCapture warnings{QtWarningMsg};
};

TEST_F(StoreOpenGateTest, FreeStoresOpenAtOnceWithNothingShown) {
    start();
    EXPECT_TRUE(opened.isFinished());
    EXPECT_TRUE(presenter.events.isEmpty());
    EXPECT_EQ(programs.attempts, 1);
    EXPECT_EQ(sensors.attempts, 1);
}

// Tried every 250 ms; the HUD from the first second on; opened as soon as the lock is gone.
TEST_F(StoreOpenGateTest, ABusyStoreIsWaitedForWithAHudAfterASecond) {
    const struct {
        const char* name;
        MainQueue::Duration programsBusy, sensorsBusy;
        bool hud;
    } cases[] = {
        {"programs busy for half a second", 500ms, 0ms, false},
        {"programs busy for a second and a half", 1500ms, 0ms, true},
        {"sensors busy for three seconds", 0ms, 3s, true},
        {"both busy for nine seconds", 9s, 9s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        programs = {};
        programs.busyUntil = c.programsBusy;
        sensors = {};
        sensors.busyUntil = c.sensorsBusy;
        presenter = {};
        start();
        // Stops 1 ms before the longer lock ends, when the start must still be waiting. The 250 ms
        // that follow are one whole interval, so they are sure to contain the next try: for 500 ms
        // the time goes to 499 and then 749, past the try at 500.
        queue.advance(std::max(c.programsBusy, c.sensorsBusy) - 1ms);
        EXPECT_FALSE(opened.isFinished());
        queue.advance(250ms);
        EXPECT_TRUE(opened.isFinished());
        if (c.hud) EXPECT_EQ(presenter.events, (QStringList{"waiting: " + StoreOpenMessages::waiting(), "hidden"}));
        else EXPECT_TRUE(presenter.events.isEmpty());
        // The first try is at zero, hence the 1: a lock of 1500 ms gives 1 + 6 = 7 tries. With
        // only the sensors busy it gives 1, so programs that are already open are not opened again
        // while the sensors are waited for.
        EXPECT_EQ(programs.attempts, 1 + int(c.programsBusy / 250ms)) << "tried every 250 ms";
        // No timer may outlive the start, or it would fire in the next case, which shares this
        // queue.
        EXPECT_EQ(queue.pendingCount(), 0u);
    }
    EXPECT_EQ(warnings.messages().filter("in use by another program").size(), 4) << "logged once a start";
}

TEST_F(StoreOpenGateTest, AStoreBusyForTenSecondsAsksToTryAgainOrQuit) {
    programs.busyForEver = true;
    start();
    // The two steps pin the limit to the millisecond: no question at 9.999 s, and one at 10 s.
    queue.advance(10s - 1ms);
    EXPECT_FALSE(presenter.isAsking());
    queue.advance(1ms);
    ASSERT_TRUE(presenter.isAsking());
    EXPECT_EQ(presenter.events.last(), "ask: " + StoreOpenMessages::busy());
    EXPECT_EQ(StoreOpenMessages::busy(), "Kuldar Quev's data is in use by another program. Close that program, then try again.");
    EXPECT_FALSE(presenter.waiting) << "the HUD goes before the alert";
    EXPECT_EQ(queue.pendingCount(), 0u) << "nothing is tried while the user is asked";

    // Try Again waits ten seconds more, then asks again.
    presenter.answer(true);
    queue.advance(10s);
    ASSERT_TRUE(presenter.isAsking());
    EXPECT_EQ(presenter.of("ask").size(), 2);
    // The HUD was hidden before the first alert, so the second wait has to show it anew.
    EXPECT_EQ(presenter.of("waiting").size(), 2);

    // The other program closed meanwhile: Try Again opens at once.
    programs.busyForEver = false;
    // The queue is not advanced after this answer, so the try must come from the answer itself and
    // not from the next 250 ms tick.
    presenter.answer(true);
    EXPECT_TRUE(opened.isFinished());

    // Quit quits and leaves the start where it was.
    programs = {};
    programs.busyForEver = true;
    presenter = {};
    start();
    queue.advance(10s);
    presenter.answer(false);
    EXPECT_EQ(presenter.events.last(), "quit");
    EXPECT_FALSE(opened.isFinished());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// The programs' store stops the start with its own message until it opens; the sensor store's
// failure is told once and the start goes on without it.
TEST_F(StoreOpenGateTest, EveryOtherFailureIsToldInItsOwnWords) {
    const StoreErrorCode failures[] = {StoreErrorCode::ReadOnly, StoreErrorCode::DiskFull, StoreErrorCode::NoPermission,
                                       StoreErrorCode::NewerSchema, StoreErrorCode::CannotOpen, StoreErrorCode::Corrupt};
    QStringList messages;
    for (const StoreErrorCode failure : failures) {
        SCOPED_TRACE(int(failure));
        programs = {};
        // Not busy, so the failure comes back on the first try and the question is up before any
        // time passes.
        programs.after = failed(failure);
        sensors = {};
        presenter = {};
        start();
        ASSERT_TRUE(presenter.isAsking());
        const QString message = presenter.events.last();
        EXPECT_EQ(message, "ask: " + StoreOpenMessages::contentFailure(programs.after));
        messages << message;
        EXPECT_EQ(sensors.attempts, 0) << "nothing else is opened while the programs cannot be";
        // Clears the failure while the question is still shown; the try that follows the answer
        // then finds the store open.
        programs.after = {};
        presenter.answer(true);
        EXPECT_TRUE(opened.isFinished());

        programs = {};
        sensors = {};
        sensors.after = failed(failure);
        presenter = {};
        start();
        ASSERT_TRUE(presenter.isTelling());
        // Compares the whole list, so a HUD or a question beside the one notice would fail the
        // test.
        EXPECT_EQ(presenter.events, QStringList{"tell: " + StoreOpenMessages::sensorFailure(sensors.after)});
        EXPECT_FALSE(opened.isFinished());
        presenter.acknowledge();
        EXPECT_TRUE(opened.isFinished());
    }
    messages.removeDuplicates();
    // Six failures must leave six different texts; two codes that shared one message would shrink
    // the list.
    EXPECT_EQ(messages.size(), int(std::size(failures)));
}

TEST_F(StoreOpenGateTest, AStoreKeptAsideIsToldOnceWithWhereItIs) {
    programs.after.movedAsideTo = "/data/store/trov.sqlite.aside-20240501T102030Z";
    sensors.after = failed(StoreErrorCode::NewerSchema);
    sensors.after.movedAsideTo = "/data/sensorData.sqlite.aside-20240501T102030Z";
    // Busy tries return a fresh outcome with no aside path, so the sensors' path first arrives at
    // 500 ms. That is under a second, so no HUD comes before the notices and `events.first()` is
    // the programs' notice.
    sensors.busyUntil = 500ms;
    start();
    queue.advance(500ms);
    ASSERT_TRUE(presenter.isTelling());
    EXPECT_TRUE(presenter.events.first().contains("/data/store/trov.sqlite.aside-20240501T102030Z"));
    presenter.acknowledge();
    ASSERT_TRUE(presenter.isTelling());
    EXPECT_TRUE(presenter.events.last().contains("/data/sensorData.sqlite.aside-20240501T102030Z"));
    presenter.acknowledge();
    ASSERT_TRUE(presenter.isTelling());
    // The sensors were both kept aside and not opened, which makes two separate notices: where the
    // old file is, then the failure. With the programs' notice that gives the three counted below.
    EXPECT_EQ(presenter.events.last(), "tell: " + StoreOpenMessages::sensorFailure(sensors.after));
    presenter.acknowledge();
    EXPECT_TRUE(opened.isFinished());
    EXPECT_EQ(presenter.of("tell").size(), 3);
}

}  // namespace
