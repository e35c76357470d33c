/*
 * Drives ClassicConnectionStep against a simulated classic robot and pins down when it retries and
 * when it gives up. The step keeps two limits: a third failed attempt ends it with that attempt's
 * code, and a fourth time-out in a row ends it with -401. Where a test has to choose how an
 * attempt ends, it holds the attempts open, reports the outcome as the platform would and pumps so
 * that the step can react. Several tests then look for subscriptions left on the manager.
 */
#include "firmware/steps/ClassicConnectionStep.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

class ClassicConnectionStepTest : public ClassicEngineFixture {
protected:
    std::unique_ptr<ClassicConnectionStep> connectTo(const std::string& address)
    {
        return std::make_unique<ClassicConnectionStep>(manager.get(), address, discoveryStringOf(*robot));
    }

    long infoCount(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::count(infos.begin(), infos.end(), line);
    }
    long errorCount(const std::string& line) const
    {
        const auto errors = log.errors();
        // Error lines are logged with this prefix, so callers pass the bare text; the whole line
        // has to match.
        return std::count(errors.begin(), errors.end(), "*** ERROR *** " + line);
    }

    // Reports that the current attempt on the robot failed as the platform would: state 3 for
    // "refused", 2 for "dropped".
    void attemptEnds(int32_t state)
    {
        // A failed ASSERT leaves this helper alone, not the calling test, which runs on.
        const auto peripheral = manager->findPeripheralByAddress(robot->identifier());
        ASSERT_NE(peripheral, nullptr);
        ASSERT_EQ(peripheral->state(), ClassicPeripheral::State::connecting);
        reportState(peripheral->handle(), state);
        // Gives the step time to start its next attempt, which a following call expects to find
        // connecting.
        pump(100ms);
    }

    bool unsubscribed() const
    {
        return manager->PeripheralDiscovered.empty() && manager->PeripheralConnected.empty() &&
               manager->PeripheralDisconnected.empty() && manager->PeripheralFailedToConnect.empty();
    }

    std::shared_ptr<kuldar::SimRobot> robot = addClassicRobot();
};

TEST_F(ClassicConnectionStepTest, FindsTheRobotByItsAddressInAnyCaseAndConnects)
{
    const std::string lower = lowerCase(robot->identifier());
    // Without letters in the address the lower-case form would prove nothing.
    ASSERT_NE(lower, robot->identifier());
    const auto step = connectTo(lower);
    EXPECT_EQ(step->address(), robot->identifier());
    StepOutcome outcome(*step);

    step->run();
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(robot->isLinked());
    EXPECT_TRUE(unsubscribed());
    EXPECT_TRUE(loggedInfo("FWU Performing ClassicConnectionStep"));
    EXPECT_TRUE(loggedInfo("FWU ClassicConnectionStep::perform"));
}

TEST_F(ClassicConnectionStepTest, ARobotAlreadyConnectedSucceedsInsidePerform)
{
    connectedClassic(*robot);
    log.clear();
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(loggedInfo("FWU ClassicConnectionStep succeeded.  Toy was already connected."));
    EXPECT_FALSE(loggedInfo("Starting scanning!"));
    EXPECT_TRUE(unsubscribed());
}

TEST_F(ClassicConnectionStepTest, BluetoothOffFailsAtOnceWithoutARetry)
{
    classicReport(Btp_OpPoweredOff, nullptr);
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();

    EXPECT_EQ(outcome.reports, Strings{"failed -301 fatal"});
    EXPECT_FALSE(loggedInfo("Starting scanning!"));
    // Longer than the 45-second time-out, so a timer left running could show up as a second
    // report.
    pump(50s);
    EXPECT_EQ(outcome.reports.size(), 1U);
}

TEST_F(ClassicConnectionStepTest, TwoFailedAttemptsThenASuccessSucceeds)
{
    robot->faults().refuseConnection = true;  // the session never opens; the test reports the outcome
    holdAttempts();
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);

    attemptEnds(3);
    robot->faults().refuseConnection = false;  // the third attempt will connect
    releaseAttempts();
    // The second attempt began while attempts were held, so it still hangs and the test has to end
    // it; the third starts after the release and connects.
    attemptEnds(2);
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_EQ(infoCount("FWU ClassicConnectionStep::handleRetry"), 2);
    EXPECT_TRUE(robot->isLinked());
    EXPECT_TRUE(unsubscribed());
}

TEST_F(ClassicConnectionStepTest, ThreeFailedAttemptsFailWithTheThirdsCode)
{
    robot->faults().refuseConnection = true;
    holdAttempts();
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);

    attemptEnds(3);
    attemptEnds(3);
    EXPECT_TRUE(outcome.reports.empty());
    // Ends with 2 where the first two ended with 3, so the code below can be told to be the
    // third's.
    attemptEnds(2);

    EXPECT_EQ(outcome.reports, Strings{"failed -402 fatal"});
    EXPECT_TRUE(unsubscribed());
    pump(100s);  // nothing more: no time-out, no retry
    EXPECT_EQ(outcome.reports.size(), 1U);
    EXPECT_EQ(infoCount("FWU ClassicConnectionStep::handleRetry"), 2);
}

TEST_F(ClassicConnectionStepTest, WithoutTheRobotItScansAfreshEveryTimeOutThenGivesUp)
{
    const auto step = connectTo("5E:1A:00:00:FF:00");  // nobody has it
    StepOutcome outcome(*step);
    step->run();

    // Time-outs fall at about 45, 90, 135 and 180 seconds. The pumps stop at 44, 45, 136 and 182,
    // so the counts are 0, 1, 3 and 4, and the fourth ends the step.
    pump(44s);
    EXPECT_EQ(errorCount("Connect timeout"), 0);
    pump(1s);
    EXPECT_EQ(errorCount("Connect timeout"), 1);
    // The first scan and the one started afresh by the time-out.
    EXPECT_EQ(infoCount("Starting scanning!"), 2);
    pump(91s);  // each time-out runs at the host's first pump after it fell due
    EXPECT_EQ(errorCount("Connect timeout"), 3);
    EXPECT_TRUE(outcome.reports.empty());

    pump(46s);
    EXPECT_EQ(errorCount("Connect timeout"), connectionTimeoutsBeforeGivingUp);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(unsubscribed());
}

TEST_F(ClassicConnectionStepTest, ARobotThatComesIntoRangeWhileItScansIsConnected)
{
    world->classic().setPowered(false);
    queue.runUntilIdle();
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();
    // Well inside the first 45 seconds, so the robot is found without a time-out in between.
    pump(10s);
    EXPECT_TRUE(outcome.reports.empty());

    world->classic().setPowered(true);
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
}

// Time-outs count only in a row: a failed attempt between them starts the count again.
TEST_F(ClassicConnectionStepTest, AFailedAttemptStartsTheTimeOutCountAgain)
{
    robot->faults().refuseConnection = true;  // every attempt hangs until the test ends it
    holdAttempts();
    const auto step = connectTo(robot->identifier());
    StepOutcome outcome(*step);
    step->run();

    pump(136s);
    EXPECT_EQ(errorCount("Connect timeout"), 3);
    attemptEnds(3);
    // Had the failed attempt not reset the count, the fourth time-out would have ended the step in
    // here. Instead three more make six, and the seventh, the fourth in its row, ends it.
    pump(136s);
    EXPECT_EQ(errorCount("Connect timeout"), 6);
    EXPECT_TRUE(outcome.reports.empty());
    pump(46s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
}

}  // namespace
}  // namespace firmware_updater::test
