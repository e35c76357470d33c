/*
 * Checks a step that switches on notifications for one characteristic of a robot. Each test builds
 * the step from a robot name and a UUID, attaches a StepOutcome to collect its reports, calls
 * run() and looks at what was reported. A robot or characteristic that cannot be found is reported
 * inside run() itself, while a confirmation or a time-out arrives later, as time is pumped or a
 * platform report is fed in.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

class SetNotifyOnCharacteristicStepTest : public BleEngineFixture {
protected:
    std::unique_ptr<SetNotifyOnCharacteristicStep> setNotify(const std::string& name, const char* uuid)
    {
        return std::make_unique<SetNotifyOnCharacteristicStep>(central, name, uuid);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot();
};

TEST_F(SetNotifyOnCharacteristicStepTest, SucceedsWhenTheRobotConfirms)
{
    connected(*robot);
    const auto step = setNotify(robot->name(), gatt::apiCharacteristic);
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_TRUE(loggedInfo(std::string("FWU Performing SetNotifyOnCharacteristicStep(") + gatt::apiCharacteristic + ")"));
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
}

// The option the platform reports is not looked at; another characteristic's report is ignored.
TEST_F(SetNotifyOnCharacteristicStepTest, ItsOwnCharacteristicsReportEndsItEvenWhenNotificationsStayOff)
{
    const auto peripheral = connected(*robot);
    const auto step = setNotify(robot->name(), gatt::apiCharacteristic);
    StepOutcome outcome(*step);
    step->run();
    reportForCharacteristic(Bthp_OpNotifyDone, peripheral->getHandle(), "00010003-574F-4F20-4B75-6C6461722121");
    EXPECT_TRUE(outcome.reports.empty());
    // A failed report with the step's own UUID counts as success too: the step goes by the UUID,
    // not by the result.
    reportForCharacteristic(Bthp_OpNotifyFailed, peripheral->getHandle(), gatt::apiCharacteristic);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The step has dropped its handler by now, which is why the robot's later answer cannot add a
    // second report.
    EXPECT_TRUE(peripheral->DidChangeCharacteristicOptions.empty());
    pump(200ms);  // the robot's own answer finds no one
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
}

TEST_F(SetNotifyOnCharacteristicStepTest, FailsFatallyWithoutRobotOrCharacteristic)
{
    const auto unknown = setNotify("ZU-NOBODY", gatt::apiCharacteristic);
    // The collector is attached before run(), because this failure is reported inside that call
    // and nothing is pumped afterwards.
    StepOutcome noPeripheral(*unknown);
    unknown->run();
    EXPECT_EQ(noPeripheral.reports, Strings{"failed -402 fatal"});

    connected(*robot);
    const auto missing = setNotify(robot->name(), gatt::v1ApiCommand);
    StepOutcome noCharacteristic(*missing);
    missing->run();
    EXPECT_EQ(noCharacteristic.reports, Strings{"failed -404 fatal"});
    EXPECT_TRUE(loggedError("FWU SetNotifyOnCharacteristicStep: Could not find characteristic, what happened?"));
}

// The platform refuses notifications on a read-only characteristic and reports nothing.
TEST_F(SetNotifyOnCharacteristicStepTest, TimesOutWhenNoConfirmationComes)
{
    const auto peripheral = connected(*robot);
    const auto step = setNotify(robot->name(), gatt::applicationInformation);
    StepOutcome outcome(*step);
    step->run();
    // The limit lies between 4.9 s and 5.1 s: nothing is reported at 4900 ms, and 200 ms later the
    // step has failed.
    pump(4900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(peripheral->DidChangeCharacteristicOptions.empty());
}

}  // namespace
}  // namespace firmware_updater::test
