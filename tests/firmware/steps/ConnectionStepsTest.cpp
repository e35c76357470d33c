/*
 * Runs the steps that open or close a robot's link against simulated robots, over Bluetooth LE
 * through the central and over Classic through the manager. A test puts robots in range, builds a
 * step by robot name or address, attaches a StepOutcome, calls run() and lets time pass with
 * pump(). The outcome has to be attached before run(), because some steps report inside that call.
 * Results are compared as text, such as "succeeded" or "failed -401 fatal", and many tests also
 * check that the step left no handler on the events it listened to.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ClassicDisconnectStep.h"
#include "firmware/steps/ConnectToPeripheralByNameStep.h"
#include "firmware/steps/DisconnectStep.h"
#include "firmware/steps/WaitForDisconnectionStep.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

class ConnectionStepsTest : public ClassicEngineFixture {
protected:
    // Tests that leave out ds expect the step to scan for the robot, while the one that passes a
    // discovery string expects a connection without a scan.
    std::unique_ptr<ConnectToPeripheralByNameStep> connectByName(const std::string& name, const std::string& ds = {})
    {
        return std::make_unique<ConnectToPeripheralByNameStep>(central, name, ds);
    }

    // Compares whole lines, so the caller must give the full text including the step's prefix; a
    // line with anything added is not counted.
    long count(const Strings& lines, const std::string& line) const
    {
        return std::count(lines.begin(), lines.end(), line);
    }

    // Counts handlers of whatever origin, not just the step's, so it holds only while nothing else
    // is subscribed to the central. A handler left behind would still be called after the step has
    // ended.
    bool centralUnsubscribed() const
    {
        return central->PeripheralDiscovered.empty() && central->PeripheralConnected.empty() &&
               central->PeripheralDisconnected.empty();
    }

    // Feeds a status callback for this peripheral's handle straight to the engine, without
    // touching the simulated robot. That lets a test report a loss the simulation did not cause;
    // the tests pass 2 for a lost link.
    void reportLeState(const Peripheral& peripheral, int32_t state)
    {
        Bthp_CallbackArgs args{};
        args.status = state;
        report(Bthp_OpPeripheralStatus, peripheral.getHandle(), args);
    }

    // Start of the step's log lines. It is a plain character pointer, so one side of a + must be a
    // std::string, hence the std::string(kStep) in the checks.
    static constexpr const char* kStep = "FWU | ConnectToPeripheralByNameStep | ";
};

// ---- ConnectToPeripheralByNameStep ----

struct PrefixCase {
    const char* name;
    // Compared as exact strings in this order, so the mix of upper and lower case hex digits
    // matters.
    std::vector<std::string> services;
};

// GoogleTest prints the parameter with this operator when a case fails; without it the message
// would show raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PrefixCase& c) { return out << c.name; }

// Expected for ZU- names and also for names of three or more characters whose prefix is not a
// known one, such as "XYZ".
const std::vector<std::string> kSecondGeneration{"00010001-574f-4f20-4b75-6c6461722121",
                                                 "00020001-574F-4F20-4B75-6C6461722121"};

// Three characters are the least that count as a prefix: "TR-" finds its service and "XYZ" falls
// back to the pair, but "TX" is one short and gets no service at all.
const PrefixCase kPrefixCases[] = {
    {"TX-1234", {"22bb746f-2BA0-7554-2D72-61646C754B27"}},
    {"7H-1234", {"22bb746f-2BA0-7554-2D72-61646C754B27"}},
    {"TR-", {"22bb746f-2BA0-7554-2D72-61646C754B27"}},
    {"tx-1234", kSecondGeneration},  // the comparison is exact
    {"NX-1234", {"00010001-574f-4f20-4b75-6c6461722121"}},
    {"ZU-1234", kSecondGeneration},
    {"XYZ", kSecondGeneration},
    {"TX", {}},
    {"", {}},
};

// Needs no engine or robots, since serviceUuidsFor() is static and depends on the name alone.
class PrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixTest, TheNamesPrefixChoosesTheServices)
{
    EXPECT_EQ(ConnectToPeripheralByNameStep::serviceUuidsFor(GetParam().name), GetParam().services);
}

INSTANTIATE_TEST_SUITE_P(Names, PrefixTest, testing::ValuesIn(kPrefixCases));

// A first-generation robot is found by its own service alone: the newer robot in range never
// shows up in the scan.
TEST_F(ConnectionStepsTest, ScansForTheServiceOfThePrefixAndConnects)
{
    const auto newer = addRobot(kNewerFamily);
    const auto first = addRobot(kFirstGeneration);
    const auto step = connectByName(first->name());
    StepOutcome outcome(*step);
    step->run();
    pump(1s);

    // Comparing the whole list also proves that the step reported once: a second success or a late
    // failure would make the lists differ.
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(first->isLinked());
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Peripheral Found: " + first->name()));
    EXPECT_FALSE(log.containsInfo("Peripheral Found: " + newer->name()));
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Peripheral Connected: " + first->name()));
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Success"));
    EXPECT_TRUE(centralUnsubscribed());
    EXPECT_FALSE(world->ble().isScanning());
}

TEST_F(ConnectionStepsTest, OtherRobotsSeenWhileScanningOnlyShowInTheLog)
{
    const auto other = addRobot();
    // The name carries the ZU- prefix so that the scan asks for services this other robot offers.
    // The robot is then found, and the full name is what keeps the step from connecting to it.
    const auto step = connectByName("ZU-NOT-YET");
    StepOutcome outcome(*step);
    step->run();
    pump(1s);

    // One second is far below the 30 s timer, so the step is still waiting and has reported
    // nothing.
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Peripheral Found: " + other->name()));
    EXPECT_FALSE(other->isLinked());
}

TEST_F(ConnectionStepsTest, WithADiscoveryStringItConnectsWithoutAScan)
{
    const auto robot = addRobot();
    const auto step = connectByName(robot->name(), BleEngineFixture::discoveryStringOf(*robot));
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Peripheral Found: " + robot->name()));  // inside perform
    EXPECT_FALSE(world->ble().isScanning());
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The isScanning() check above sees a single moment; the log shows that no scan was started at
    // any time during the step.
    EXPECT_FALSE(loggedInfo("Starting scanning!"));
}

TEST_F(ConnectionStepsTest, ARobotAlreadyConnectedSucceedsWithoutThePlatform)
{
    const auto robot = addRobot();
    connected(*robot);
    // Drops what connecting the robot may have logged, so the check for "Starting scanning!" below
    // looks at the step alone.
    log.clear();
    const auto step = connectByName(robot->name());
    StepOutcome outcome(*step);
    step->run();

    // No pump() comes before this: with the link already up, the report is made inside run().
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Perform | Toy Already Connected"));
    EXPECT_FALSE(loggedInfo("Starting scanning!"));
    EXPECT_TRUE(centralUnsubscribed());
}

// The robot lost while connecting makes the step start over, and the start-over arms a fresh
// 30 s timer.
TEST_F(ConnectionStepsTest, ALossWhileConnectingStartsOverWithAFreshTimer)
{
    const auto robot = addRobot();
    // Keeps the link from coming up, so the step is still connecting when the loss is reported at
    // 20 s.
    robot->faults().refuseConnection = true;
    const auto step = connectByName(robot->name());
    StepOutcome outcome(*step);
    step->run();
    pump(20s);
    const auto peripheral = central->findPeripheralByName(robot->name());
    ASSERT_NE(peripheral, nullptr);
    peripheral->setState(Peripheral::State::connected);  // as if the link had come up
    reportLeState(*peripheral, 2);

    EXPECT_TRUE(loggedError(std::string(kStep) + "Failure: -407."));
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Retry"));
    // The start-over at 20 s sets a timer that is due at 50 s. At 45 s nothing may have fired; the
    // 6 s after that reach 51 s and the time-out shows.
    pump(25s);  // 45 s after perform: the first timer would have fired at 30 s
    EXPECT_FALSE(loggedInfo(std::string(kStep) + "Timeout"));
    pump(6s);
    EXPECT_TRUE(loggedInfo(std::string(kStep) + "Timeout"));

    robot->faults().refuseConnection = false;
    // The attempt begun at 50 s may already have been refused, and its own timer is due at 80 s.
    // Going from 51 s to 82 s leaves room for that time-out and for one more attempt, which the
    // robot now accepts.
    pump(31s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
}

TEST_F(ConnectionStepsTest, AfterFourTimeOutsInARowItGivesUp)
{
    const auto robot = addRobot();
    robot->faults().refuseConnection = true;
    const auto step = connectByName(robot->name());
    StepOutcome outcome(*step);
    step->run();

    // Time-outs fall at 30, 60 and 90 s, and each of these three starts a new attempt without a
    // report. The next pump reaches 121 s, past the fourth at 120 s, which is the one that fails
    // the step.
    pump(91s);
    EXPECT_EQ(count(log.infos(), std::string(kStep) + "Timeout"), 3);
    EXPECT_TRUE(outcome.reports.empty());
    pump(30s);
    EXPECT_EQ(count(log.infos(), std::string(kStep) + "Timeout"), connectionTimeoutsBeforeGivingUp);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(loggedError(std::string(kStep) + "Failure: -401."));
    EXPECT_TRUE(centralUnsubscribed());
    EXPECT_FALSE(world->ble().isScanning());
}

TEST_F(ConnectionStepsTest, ANameWithoutAPrefixIsAFatalFailure)
{
    // Two characters cannot hold a prefix, so the step fails inside run(), before scanning or
    // waiting, with a code of its own instead of the time-out's -401.
    const auto step = connectByName("ZU");
    StepOutcome outcome(*step);
    step->run();

    EXPECT_EQ(outcome.reports, Strings{"failed -303 fatal"});
    EXPECT_TRUE(loggedError(std::string(kStep) + "Invalid Prefix for Name: ZU."));
    EXPECT_TRUE(loggedInfo("FWU Step (FWU | ConnectToPeripheralByNameStep | Name: ZU) raised: "
                           "FWU | ConnectToPeripheralByNameStep | Perform | ERROR: Invalid Name"));
}

// ---- DisconnectStep and WaitForDisconnectionStep ----

TEST_F(ConnectionStepsTest, DisconnectOfAnUnknownRobotSucceedsAtOnce)
{
    // With no peripheral of that name there is no link to close, which counts as the wanted result
    // and not as an error.
    DisconnectStep step(central, "ZU-NOBODY");
    EXPECT_EQ(runFor(step), "succeeded");
    EXPECT_EQ(step.name(), "Disconnect Step");
}

TEST_F(ConnectionStepsTest, DisconnectWaitsForItsOwnRobotOnly)
{
    const auto mine = addRobot();
    const auto other = addRobot();
    connected(*mine);
    const auto otherPeripheral = connected(*other);
    DisconnectStep step(central, mine->name());
    StepOutcome outcome(step);
    step.run();

    // A made-up loss of the other robot raises the same event the step listens to. It comes before
    // any pump(), so a report here could only be due to a wrong match.
    reportLeState(*otherPeripheral, 2);
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The test never drops this link itself, so its end shows that the step asked for the
    // disconnection.
    EXPECT_FALSE(mine->isLinked());
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

// A robot the platform never reports gone, here one whose link the central only believes up.
TEST_F(ConnectionStepsTest, DisconnectTimesOutAfterFiveSeconds)
{
    const auto robot = addRobot();
    known(*robot)->setState(Peripheral::State::connected);
    DisconnectStep step(central, robot->name());
    StepOutcome outcome(step);
    step.run();
    // Brackets the 5 s limit: no report at 4.9 s, a failure by 5.1 s.
    pump(4900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

TEST_F(ConnectionStepsTest, WaitForDisconnectionWaitsForTheRobotToLeave)
{
    const auto mine = addRobot();
    const auto other = addRobot();
    connected(*mine);
    connected(*other);
    // The 10 s limit is well beyond the 2 s this test lets pass, so a time-out cannot be what ends
    // the step.
    WaitForDisconnectionStep step(central, mine->name(), 10s);
    StepOutcome outcome(step);
    step.run();
    EXPECT_EQ(step.name(), "WaitForDisconnectionStep");

    other->dropLink();
    pump(1s);
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_TRUE(mine->isLinked());  // it only listens
    mine->dropLink();
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(central->PeripheralDisconnected.empty());

    // A second step for the robot that has already left has no event to wait for, and still has to
    // succeed.
    WaitForDisconnectionStep gone(central, mine->name(), 10s);
    EXPECT_EQ(runFor(gone), "succeeded");
}

TEST_F(ConnectionStepsTest, WaitForDisconnectionTimesOut)
{
    const auto robot = addRobot();
    connected(*robot);
    WaitForDisconnectionStep step(central, robot->name(), 3s);
    // The link is left up, and 3.1 s is just past the 3 s limit given to the step.
    EXPECT_EQ(runFor(step, 3100ms), "failed -401 fatal");
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

// ---- ClassicDisconnectStep ----

TEST_F(ConnectionStepsTest, ClassicDisconnectClosesTheSessionOfItsRobot)
{
    const auto robot = addClassicRobot();
    const auto other = addClassicRobot();
    connectedClassic(*robot);
    const auto otherPeripheral = connectedClassic(*other);
    // The address goes in as lower case to check that finding the session does not depend on
    // letter case. The step gets a bare pointer, so the fixture's manager has to outlive it.
    ClassicDisconnectStep step(manager.get(), lowerCase(robot->identifier()));
    StepOutcome outcome(step);
    step.run();
    EXPECT_EQ(step.name(), "Classic Disconnect Step");

    reportState(otherPeripheral->handle(), 2);
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(manager->PeripheralDisconnected.empty());
}

TEST_F(ConnectionStepsTest, ClassicDisconnectOfAnUnknownRobotSucceedsAtOnce)
{
    ClassicDisconnectStep step(manager.get(), "5E:1A:00:00:FF:00");
    EXPECT_EQ(runFor(step), "succeeded");
}

// The platform reports no closing for a session that never opened: after 5 s the step takes the
// link as gone instead of holding the update for ever.
TEST_F(ConnectionStepsTest, ClassicDisconnectWithoutAReportSucceedsAfterFiveSeconds)
{
    const auto robot = addClassicRobot();
    // The robot is discovered but no session is opened, so there is nothing whose closing could be
    // reported.
    found(*robot);
    ClassicDisconnectStep step(manager.get(), robot->identifier());
    StepOutcome outcome(step);
    step.run();
    pump(4900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);

    // Unlike DisconnectStep, which fails with -401 when its 5 s run out, this step succeeds; the
    // log line checked next is what tells this ending from a reported disconnection.
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(loggedInfo("FWU Classic Disconnect Step: no disconnection of " + robot->identifier() +
                           " reported, going on as disconnected"));
    EXPECT_TRUE(manager->PeripheralDisconnected.empty());
}

}  // namespace
}  // namespace firmware_updater::test
