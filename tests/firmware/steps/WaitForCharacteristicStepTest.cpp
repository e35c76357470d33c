/*
 * Drives a step that waits for one GATT characteristic of a named robot, against a simulated robot
 * on virtual time. Success may come at once, when the characteristic is already known, or from a
 * later discovery event. The failure codes tell the causes apart: -402 for an unknown peripheral,
 * -403 for one without a link, -407 for a link lost during the wait and -401 for the time-out. The
 * tests attach a StepOutcome before they run the step, then compare its report texts and look at
 * the event subscriptions left behind.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

class WaitForCharacteristicStepTest : public BleEngineFixture {
protected:
    std::unique_ptr<WaitForCharacteristicStep> waitFor(const std::string& name, const char* uuid, bool fatal = true)
    {
        // The step finds its robot by name through the central when it runs, so a step can be
        // built for a robot that nobody knows.
        return std::make_unique<WaitForCharacteristicStep>(central, name, uuid, fatal);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot();
};

TEST_F(WaitForCharacteristicStepTest, AKnownCharacteristicSucceedsInsidePerform)
{
    const auto peripheral = connected(*robot);
    const auto step = waitFor(robot->name(), gatt::apiCharacteristic);
    // Attached before run(), because the step may report inside that call.
    StepOutcome outcome(*step);
    step->run();

    // Nothing is pumped between run() and this check, so the report has to be made synchronously.
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
    EXPECT_TRUE(peripheral->DiscoveredCharacteristic.empty());
    EXPECT_TRUE(loggedInfo("FWU Performing FWU | WaitForCharacteristicStep | Name: " + robot->name() +
                           " | UUID: " + gatt::apiCharacteristic));
    EXPECT_TRUE(loggedInfo("FWU | WaitForCharacteristicStep | Success"));
}

TEST_F(WaitForCharacteristicStepTest, WaitsForTheDiscoveryOfItsCharacteristic)
{
    const auto peripheral = known(*robot);
    std::unique_ptr<WaitForCharacteristicStep> step = waitFor(robot->name(), gatt::dfuControlPoint);
    StepOutcome outcome(*step);
    // Performed as the link comes up, before the robot's characteristics are known.
    const auto token = central->PeripheralConnected.subscribe([&](CentralManager&, const auto&) { step->run(); });
    central->connectPeripheral(peripheral);
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The robot's other four characteristics came first and were passed over.
    const auto infos = log.infos();
    // The log counts the awaited characteristic too, 4 passed over + 1 matched = 5.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "FWU | WaitForCharacteristicStep | Peripheral Discovered Characteristic"),
              5);
    EXPECT_TRUE(peripheral->DiscoveredCharacteristic.empty());
    // The central outlives this body while the lambda refers to the local step, so the
    // subscription is removed before the step is destroyed.
    central->PeripheralConnected.unsubscribe(token);
}

struct FailureCase {
    const char* title;
    bool fatal;
};

class WaitForCharacteristicFailureTest : public WaitForCharacteristicStepTest,
                                         public testing::WithParamInterface<FailureCase> {};

TEST_P(WaitForCharacteristicFailureTest, ReportsItsOwnFailuresWithItsFatalFlag)
{
    const bool fatal = GetParam().fatal;
    // The leading space joins it to the code, as in "failed -402 fatal".
    const std::string verdict = fatal ? " fatal" : " not fatal";

    // The three parts take the robot one stage further each time: not known, known without a link,
    // then linked. Their order matters, since an earlier part needs the state that a later one
    // changes.
    const auto unknown = waitFor("ZU-NOBODY", gatt::apiCharacteristic, fatal);
    StepOutcome noPeripheral(*unknown);
    unknown->run();
    EXPECT_EQ(noPeripheral.reports, Strings{"failed -402" + verdict});
    EXPECT_TRUE(loggedError("FWU WaitForCharacteristicStep Failed.  Peripheral does not exist."));
    EXPECT_TRUE(loggedError("FWU | WaitForCharacteristicStep | Failure: -402."));

    known(*robot);
    const auto notConnected = waitFor(robot->name(), gatt::apiCharacteristic, fatal);
    StepOutcome disconnectedAtStart(*notConnected);
    notConnected->run();
    EXPECT_EQ(disconnectedAtStart.reports, Strings{"failed -403" + verdict});

    connected(*robot);
    // Discovery cannot end this wait, which leaves the lost link as its only cause within the
    // second that is pumped.
    const auto lost = waitFor(robot->name(), gatt::v1ApiCommand, fatal);  // a characteristic this robot lacks
    StepOutcome lostWhileWaiting(*lost);
    lost->run();
    robot->dropLink();
    pump(1s);
    EXPECT_EQ(lostWhileWaiting.reports, Strings{"failed -407" + verdict});
    EXPECT_TRUE(loggedInfo("FWU | WaitForCharacteristicStep | Disconnect"));
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

// The suffix is built from the flag rather than from the title, because "not fatal" contains a
// space and GoogleTest does not accept one in a test name.
INSTANTIATE_TEST_SUITE_P(BothFlags, WaitForCharacteristicFailureTest,
                         testing::Values(FailureCase{"fatal", true}, FailureCase{"not fatal", false}),
                         [](const auto& info) { return info.param.fatal ? "Fatal" : "NotFatal"; });

// Neither another robot's loss nor the lower-case form of a reported UUID ends the wait; the
// time-out does, fatally whatever the flag, and it asks the robot to disconnect at the next pass.
TEST_F(WaitForCharacteristicStepTest, TimeOutIsFatalAndDisconnectsAtTheNextPass)
{
    const auto other = addRobot();
    connected(*robot);
    connected(*other);
    // Built as not fatal, so that the "fatal" in the report below can only come from the time-out
    // itself.
    const auto step = waitFor(robot->name(), "00010002-574f-4f20-4b75-6c6461722121", false);
    StepOutcome outcome(*step);
    step->run();
    other->dropLink();
    // One second short of the time-out: 29 s pass here and the next advance makes 30 s.
    pump(29s);
    EXPECT_TRUE(outcome.reports.empty());

    // Time and message passes are driven by hand from here on, because pump would hide in which
    // pass the report and the disconnect happen.
    queue.advance(1s);
    SharedMessageQueue::shared().process();
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(loggedInfo("FWU | WaitForCharacteristicStep | Timeout"));
    queue.advance(100ms);
    // The report is out but the link is still up: the disconnect waits for another pass of the
    // message queue, and time alone does not bring it.
    EXPECT_TRUE(robot->isLinked());

    SharedMessageQueue::shared().process();
    queue.advance(100ms);
    EXPECT_FALSE(robot->isLinked());
}

}  // namespace
}  // namespace firmware_updater::test
