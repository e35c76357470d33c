/*
 * Plays the host against one scripted updater and checks four traces: the result code, the
 * messages sent back, the log and a journal of step calls. The constructor creates updater 0 and
 * empties the sent list, so a test begins with an idle updater. Step A then holds the update open
 * until trigger.fire(), which leaves room for commands in mid-run, and hostPump() brings out the
 * success report.
 */
#include "firmware/front/FirmwareMeskHandler.h"
#include "tests/firmware/support/FrontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;

// One updater, 0, whose strategy is the test's: by default a step that waits for the trigger,
// then one that succeeds.
class CommandsTest : public FrontFixture {
protected:
    CommandsTest()
    {
        fillWithSteps();
        steps.push_back(step("A", {succeedsOnTrigger()}));
        steps.push_back(step("B", {succeeds()}));
        restartWith({scriptedType()});
        EXPECT_EQ(handle("f:create(type=scripted;name=ZU-1A2B;)"), 0);
        EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)"}));
    }
};

TEST_F(CommandsTest, ASecondStartIsRefusedAndTheUpdateGoesOn)
{
    EXPECT_EQ(routeResultOf("f:start(id=0;)"), 0);
    // Step A is still waiting, so this start meets a running update. Nothing restarts: the value
    // 0.000000 is reported once.
    EXPECT_EQ(routeResultOf("f:start(id=0;)"), -500);
    EXPECT_TRUE(log.containsInfo("Cannot start updater, already running!"));
    trigger.fire();
    hostPump(0ms);
    EXPECT_EQ(takeSent(), (Strings{"f:progress(id=0;value=0.000000;)", "f:progress(id=0;value=0.500000;)",
                                   "f:succeeded(id=0;)"}));
    // Each step is destroyed before the next one is performed.
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "perform B", "destroy B"}));
}

// An ended update has no steps left: starting it again would report a success it never had.
TEST_F(CommandsTest, AnEndedUpdateNeitherStopsNorStartsAgain)
{
    // An updater of its own, whose update fails at once.
    steps.clear();
    // The list changes after restartWith but before the create, so updater 1 runs F alone.
    steps.push_back(step("F", {fails(-402, true)}));
    handle("f:create(type=scripted;name=ZU-1A2B;)");
    EXPECT_EQ(routeResultOf("f:start(id=1;)"), 0);
    // The failure is sent during the start itself, with no hostPump between.
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=1;)", "f:progress(id=1;value=0.000000;)",
                                   "f:failed(errorcode=-402;id=1;)"}));
    EXPECT_EQ(routeResultOf("f:stop(id=1;)"), -501);
    EXPECT_TRUE(log.containsInfo("Cannot stop updater, not running!"));
    EXPECT_EQ(routeResultOf("f:cancel(id=1;)"), -501);
    // An ended updater answers -500 just as a running one does.
    EXPECT_EQ(routeResultOf("f:start(id=1;)"), -500);
    hostPump(0ms);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(CommandsTest, DestroyingARunningUpdaterEndsItWithoutAnotherReport)
{
    handle("f:start(id=0;)");
    takeSent();
    EXPECT_EQ(routeResultOf("f:destroy(id=0;)"), 0);
    EXPECT_EQ(takeSent(), (Strings{"f:destroyed(id=0;)"}));
    // A is dropped while it waits, and B is destroyed without having been performed.
    EXPECT_EQ(*journal, (Strings{"perform A", "destroy A", "destroy B"}));
    trigger.fire();
    hostPump(10s);  // past the step's time-out
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(routeResultOf("f:destroy(id=0;)"), -303);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(CommandsTest, DestroyOfAnUnknownNumberIsLogged)
{
    EXPECT_EQ(routeResultOf("f:destroy(id=7;)"), -303);
    EXPECT_TRUE(loggedError("Could not find updater with id 7!"));
    EXPECT_TRUE(takeSent().empty());
}

struct BadId {
    const char* arguments;
    int result;
};

// Start, stop, reset, interrupt, cancel and destroy read "id" alike and send nothing of their own.
TEST_F(CommandsTest, EveryCommandByNumberRefusesABadId)
{
    // -200 is a missing key, -202 no int, -203 a list and -303 an int without an updater. So -1
    // parses and finds nothing, while 2147483648 is one above the int range and a trailing space
    // spoils the number.
    const std::vector<BadId> cases{{"", -200},       {"id=;", -202},    {"id=zero;", -202}, {"id=0 ;", -202},
                                   {"id=0,0;", -203}, {"id=1;", -303},  {"id=-1;", -303},   {"id=2147483648;", -202}};
    for (const char* command : {"start", "stop", "reset", "interrupt", "cancel", "destroy"}) {
        for (const BadId& bad : cases) {
            const std::string text = std::string("f:") + command + "(" + bad.arguments + ")";
            EXPECT_EQ(routeResultOf(text), bad.result) << text;
        }
    }
    EXPECT_TRUE(takeSent().empty());
    // The id is good here, so the refusal comes from the prefix alone.
    EXPECT_EQ(routeResultOf("b:start(id=0;)"), -300);
    EXPECT_TRUE(journal->empty());
}

TEST_F(CommandsTest, ResetAndInterruptChangeNothing)
{
    EXPECT_EQ(routeResultOf("f:reset(id=0;)"), 0);
    EXPECT_EQ(routeResultOf("f:interrupt(id=0;)"), 0);  // before the start: no step is running
    handle("f:start(id=0;)");
    EXPECT_EQ(routeResultOf("f:interrupt(id=0;)"), 0);
    EXPECT_EQ(routeResultOf("f:reset(id=0;)"), 0);
    // Step A still answers its trigger, so neither command dropped or restarted it.
    trigger.fire();
    hostPump(0ms);
    EXPECT_EQ(takeSent().back(), "f:succeeded(id=0;)");
}

TEST_F(CommandsTest, APumpWithNothingToDoSendsNothing)
{
    EXPECT_EQ(routeResultOf("f:messagepump()"), 0);
    EXPECT_EQ(routeResultOf("f:messagepump(id=0;unused=1;)"), 0);
    EXPECT_TRUE(takeSent().empty());
}

}  // namespace
}  // namespace firmware_updater::test
