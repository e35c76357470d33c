/*
 * Checks a step that waits until one characteristic of a robot reports an exact value. The fixture
 * links a simulated robot first; the step subscribes when it runs, and a read or an injected
 * report then supplies the value. Updates of other characteristics are passed over, but the first
 * wrong value of the awaited one ends the listening, after which only the time-out can finish the
 * step.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/WaitForCharacteristicUpdateStep.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// Waits for the robot's application information, which a read makes it send.
class WaitForCharacteristicUpdateStepTest : public BleEngineFixture {
protected:
    // The robot is declared before the peripheral and so is initialised first, which
    // connected(*robot) relies on.
    WaitForCharacteristicUpdateStepTest() : robot(addRobot()), peripheral(connected(*robot)) {}

    std::unique_ptr<WaitForCharacteristicUpdateStep> waitFor(const std::string& name, Bytes expected)
    {
        return std::make_unique<WaitForCharacteristicUpdateStep>(central, name, gatt::applicationInformation,
                                                                 std::move(expected));
    }
    // Needs a running step to have an effect on it. The 200 ms give the read's answer time to
    // arrive, and they count towards the step's time-out.
    void readInformation()
    {
        peripheral->readCharacteristic(*peripheral->findCharacteristic(gatt::applicationInformation));
        pump(200ms);
    }

    std::shared_ptr<kuldar::SimRobot> robot;
    std::shared_ptr<Peripheral> peripheral;
};

TEST_F(WaitForCharacteristicUpdateStepTest, SucceedsOnTheExpectedValue)
{
    const auto step = waitFor(robot->name(), robot->applicationInformation());
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(loggedInfo("FWU Performing Wait For Characteristic Update Step"));
    reportForCharacteristic(Bthp_OpValue, peripheral->getHandle(), gatt::apiCharacteristic, {0x01});
    EXPECT_TRUE(outcome.reports.empty());  // another characteristic

    readInformation();
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(peripheral->DidUpdateCharacteristic.empty());
}

TEST_F(WaitForCharacteristicUpdateStepTest, AfterAWrongValueOnlyTheTimeOutEndsIt)
{
    const Bytes expected = robot->applicationInformation();
    const auto step = waitFor(robot->name(), expected);
    StepOutcome outcome(*step);
    step->run();

    // The expected bytes with one zero appended: a comparison of the common prefix alone would
    // accept them, so this proves that the length counts too.
    Bytes longer = expected;
    longer.push_back(0x00);
    reportForCharacteristic(Bthp_OpValue, peripheral->getHandle(), gatt::applicationInformation, longer);
    EXPECT_TRUE(loggedInfo("Received characteristic update, but was not the data we're looking for: " +
                           bytesToHex(longer)));
    // The step has dropped its subscription at the mismatch, which is why the correct value read
    // next goes unheard.
    EXPECT_TRUE(peripheral->DidUpdateCharacteristic.empty());

    readInformation();  // the right bytes, too late
    EXPECT_TRUE(outcome.reports.empty());
    // With the 200 ms of the read this makes 19.2 s, still before the time-out; the next second
    // leads to 20.2 s, just past it.
    pump(19s);
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
}

TEST_F(WaitForCharacteristicUpdateStepTest, FailsFatallyWithoutTheRobot)
{
    // The expected value plays no part here, as the missing peripheral is reported inside run(),
    // before an update could arrive.
    const auto step = waitFor("ZU-NOBODY", {});
    StepOutcome outcome(*step);
    step->run();
    EXPECT_EQ(outcome.reports, Strings{"failed -402 fatal"});
}

}  // namespace
}  // namespace firmware_updater::test
