/*
 * Checks that steps waiting on a robot's characteristics let go of their event subscriptions. A
 * table of three step makers feeds two parameterised tests: one destroys the step in mid-wait, the
 * other lets it run on after the manager has forgotten its peripheral. Both hold the peripheral
 * themselves and look at its event lists afterwards, since a handler left there would call into a
 * dead step. A last test queues two of these steps in a strategy and lets an updater run them
 * while the characteristics are still being discovered.
 */
#include "firmware/engine/LogStep.h"
#include "firmware/engine/Updater.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SetNotifyOnCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicStep.h"
#include "firmware/steps/WaitForCharacteristicUpdateStep.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using StepMaker = std::function<std::unique_ptr<Step>(const std::shared_ptr<CentralManager>&, const std::string&)>;

struct WaitingStepCase {
    const char* title;
    StepMaker make;  // a step that waits on a connected robot
};

std::ostream& operator<<(std::ostream& out, const WaitingStepCase& c) { return out << c.title; }

// The table is built before any fixture exists, so it holds makers, not steps; the central and the
// robot's name come in when a test runs.
const WaitingStepCase kWaitingSteps[] = {
    {"WaitForCharacteristic",
     [](const auto& central, const std::string& name) {
         return std::make_unique<WaitForCharacteristicStep>(central, name, gatt::v1ApiCommand, true);
     }},
    {"SetNotifyOnCharacteristic",
     [](const auto& central, const std::string& name) {
         return std::make_unique<SetNotifyOnCharacteristicStep>(central, name, gatt::applicationInformation);
     }},
    {"WaitForCharacteristicUpdate",
     [](const auto& central, const std::string& name) {
         return std::make_unique<WaitForCharacteristicUpdateStep>(central, name, gatt::applicationInformation,
                                                                  Bytes{0x42});
     }},
};

class CharacteristicStepLifetimeTest : public BleEngineFixture, public testing::WithParamInterface<WaitingStepCase> {};

// A step destroyed while it waits leaves no subscription behind: the robot's later events, and
// its loss, reach no step (the sanitizer build would see a call into the destroyed one).
TEST_P(CharacteristicStepLifetimeTest, NothingReachesAStepDestroyedWhileWaiting)
{
    const auto robot = addRobot();
    const auto peripheral = connected(*robot);
    auto step = GetParam().make(central, robot->name());
    StepOutcome outcome(*step);
    step->run();
    // Had the step ended already, destroying it would say nothing about a waiting one.
    ASSERT_TRUE(outcome.reports.empty());
    step.reset();

    EXPECT_TRUE(central->PeripheralDisconnected.empty());
    EXPECT_TRUE(peripheral->DiscoveredCharacteristic.empty());
    EXPECT_TRUE(peripheral->DidChangeCharacteristicOptions.empty());
    EXPECT_TRUE(peripheral->DidUpdateCharacteristic.empty());

    // One report for each of the three steps: a discovered characteristic, a finished notify
    // request and the value 0x42. All are sent whichever step is under test, with the ids and
    // value its maker used.
    Bthp_CallbackArgs args{};
    args.serviceUuid = gatt::v1Service;
    args.characteristicUuid = gatt::v1ApiCommand;
    report(Bthp_OpCharacteristicDiscovered, peripheral->getHandle(), args);
    reportForCharacteristic(Bthp_OpNotifyDone, peripheral->getHandle(), gatt::applicationInformation);
    reportForCharacteristic(Bthp_OpValue, peripheral->getHandle(), gatt::applicationInformation, {0x42});
    robot->dropLink();
    pump(31s);
    EXPECT_TRUE(outcome.reports.empty());
}

// Once the manager has dropped the peripheral the step waits on, the step still lets go of
// that very peripheral when it ends.
TEST_P(CharacteristicStepLifetimeTest, AStepLetsGoOfAPeripheralTheManagerDropped)
{
    const auto robot = addRobot();
    const auto peripheral = connected(*robot);
    auto step = GetParam().make(central, robot->name());
    StepOutcome outcome(*step);
    step->run();
    robot->dropLink();
    pump(100ms);
    central->startScanning({"NO-SUCH-SERVICE"});  // drops the disconnected peripheral
    // A step that looked its peripheral up again by name at the end would get null here and could
    // not unsubscribe, so it has to hold on to the peripheral itself.
    EXPECT_EQ(central->findPeripheralByName(robot->name()), nullptr);
    pump(31s);
    central->stopScanning();

    EXPECT_FALSE(outcome.reports.empty());
    EXPECT_TRUE(peripheral->DiscoveredCharacteristic.empty());
    EXPECT_TRUE(peripheral->DidChangeCharacteristicOptions.empty());
    EXPECT_TRUE(peripheral->DidUpdateCharacteristic.empty());
}

// The title becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryStep, CharacteristicStepLifetimeTest, testing::ValuesIn(kWaitingSteps),
                         [](const auto& info) { return std::string(info.param.title); });

// The steps in an update, as a strategy queues them after a connection.
TEST_F(BleEngineFixture, AnUpdateWaitsForTheCharacteristicAndSwitchesItsNotificationsOn)
{
    const auto robot = addRobot();
    const auto peripheral = known(*robot);
    auto strategy = std::make_unique<Strategy>();
    // The order matters: notifications can be switched on once the characteristic is known, and
    // the log line is reached after both steps have succeeded.
    strategy->addStep(std::make_unique<WaitForCharacteristicStep>(central, robot->name(), gatt::apiCharacteristic, true));
    strategy->addStep(std::make_unique<SetNotifyOnCharacteristicStep>(central, robot->name(), gatt::apiCharacteristic));
    strategy->addStep(std::make_unique<LogStep>("FWU notifications on"));
    Updater updater(std::move(strategy));
    UpdaterRecorder recorder(updater, 3);

    central->connectPeripheral(peripheral);
    pump(35ms);  // connected, characteristics not yet known
    ASSERT_EQ(peripheral->getState(), Peripheral::State::connected);
    ASSERT_EQ(updater.start(), 0);
    pump(1s);

    // Three steps give 0/3, 1/3 and 2/3; the end of the last one shows as succeeded, not as 3/3.
    EXPECT_EQ(recorder.events, (Strings{"progress 0/3", "progress 1/3", "progress 2/3", "succeeded"}));
    EXPECT_TRUE(loggedInfo("FWU notifications on"));
}

}  // namespace
}  // namespace firmware_updater::test
