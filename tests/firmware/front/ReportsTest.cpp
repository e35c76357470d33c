/*
 * Checks which messages the host is sent when an updater reports progress, waiting, failure,
 * success or cancellation, and at what moment. The fixture tests script updater 0 through `steps`,
 * create and start it by message, then move it on with hostPump or the trigger. takeSent returns
 * what was sent since its last call, so a bare call discards the start-up messages. The last test
 * skips the messages and hands reports about an unregistered updater to the handler directly.
 */
#include "firmware/front/FirmwareMeskHandler.h"
#include "tests/firmware/support/FrontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;

// Updater 0 runs the steps the test puts in `steps` before it creates it.
class ReportsTest : public FrontFixture {
protected:
    ReportsTest()
    {
        fillWithSteps();
        restartWith({scriptedType()});
    }

    void createAndStart()
    {
        // ASSERT leaves this helper and not the calling test: a failed create skips the start, but
        // the test goes on.
        ASSERT_EQ(handle("f:create(type=scripted;name=ZU-1A2B;)"), 0);
        ASSERT_EQ(handle("f:start(id=0;)"), 0);
    }
};

TEST_F(ReportsTest, WaitingAndAFailureReachTheHostAtOnce)
{
    steps.push_back(step("A", {reportsWaiting()}, {.timeout = 5s}));
    createAndStart();
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)", "f:progress(id=0;value=0.000000;)", "f:waiting(id=0;)"}));
    // The step waits without ending, so its 5 s timeout is what finishes it, with -401.
    hostPump(5s);
    EXPECT_EQ(takeSent(), (Strings{"f:failed(errorcode=-401;id=0;)"}));
}

// Success leaves at the next pump, after the updater has left the call that raised it; a
// destroy before that pump is answered first and does not lose the report.
TEST_F(ReportsTest, SuccessLeavesAtTheNextPumpEvenAfterADestroy)
{
    steps.push_back(step("A", {succeedsOnTrigger()}));
    createAndStart();
    takeSent();
    trigger.fire();
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(handle("f:destroy(id=0;)"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:destroyed(id=0;)"}));
    // No time has to pass, one pass of the pump is enough. The report must still carry id 0,
    // although an updater the handler no longer holds would be looked up as -1.
    hostPump(0ms);
    EXPECT_EQ(takeSent(), (Strings{"f:succeeded(id=0;)"}));
}

TEST_F(ReportsTest, ACancelEndsTheUpdateWhenTheRunningStepEnds)
{
    steps.push_back(step("A", {succeedsOnTrigger()}));
    steps.push_back(step("B", {succeeds()}));
    createAndStart();
    takeSent();
    EXPECT_EQ(routeResultOf("f:cancel(id=0;)"), 0);
    // The cancel is accepted but stays unreported while step A is still running.
    EXPECT_TRUE(takeSent().empty());
    trigger.fire();
    EXPECT_EQ(takeSent(), (Strings{"f:cancelled(id=0;)"}));
    // B is destroyed without having been performed: the cancel takes hold between steps, and steps
    // that never ran are released too.
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "destroy B"}));
    EXPECT_EQ(routeResultOf("f:cancel(id=0;)"), -501);
    EXPECT_TRUE(log.containsInfo("Cannot cancel updater, not running!"));
}

TEST_F(ReportsTest, AStoppedUpdateSendsNothingMore)
{
    steps.push_back(step("A", {succeedsOnTrigger()}));
    createAndStart();
    takeSent();
    EXPECT_EQ(routeResultOf("f:stop(id=0;)"), 0);
    trigger.fire();
    hostPump(10s);
    EXPECT_TRUE(takeSent().empty());
}

// The number comes from the registry; an updater the handler does not hold is reported as -1.
TEST(ReportsOfAnUnregisteredUpdaterTest, CarryIdMinusOne)
{
    kuldar::test::LogCapture log;
    std::vector<std::string>& sent = sentMesks();
    sent.clear();
    fwu_setMeskCallback(&recordMesk);
    {
        FirmwareMeskHandler handler;
        Updater stranger(std::make_unique<Strategy>());
        handler.handleUpdaterFailed(stranger, {-401});
        handler.handleUpdaterProgressUpdated(stranger, {0.5F});
        handler.handleUpdaterWaiting(stranger, {});
        handler.handleUpdaterCancelled(stranger, {});
        handler.handleUpdaterSucceeded(stranger, {});
        // The success waits in the shared queue while the other four reports go out at once;
        // without this pass the fifth line would be missing.
        SharedMessageQueue::shared().process();
        EXPECT_EQ(handler.getIdForUpdater(stranger), -1);
        EXPECT_EQ(handler.getUpdater(0), nullptr);
    }
    fwu_setMeskCallback(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"f:failed(errorcode=-401;id=-1;)", "f:progress(id=-1;value=0.500000;)",
                                              "f:waiting(id=-1;)", "f:cancelled(id=-1;)", "f:succeeded(id=-1;)"}));
}

}  // namespace
}  // namespace firmware_updater::test
