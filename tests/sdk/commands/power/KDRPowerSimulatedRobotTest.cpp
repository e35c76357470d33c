// Power commands read a simulated robot's battery and charger, which the test sets: through a toy,
// the real link core and the robot's own state, on virtual time, with the change notifications
// that the enable commands switch on.
#include "sdk/commands/power/KDRPowerCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using kuldar::SimPowerCommands;

// Reads a simulated robot's battery and charger through the power commands after the test has set
// them directly. Unlike commands, the setters on power() act on the robot at once, while requests,
// answers and change messages travel through the toy and arrive as the virtual clock is advanced.
// The order of setters, enable commands and advance calls therefore decides which changes are
// reported. The recorders collect what the command objects' listeners hear.
class KDRPowerSimulatedRobotTest : public ::testing::Test {
protected:
    // Not const, because the tests play the part of the outside world and change voltage and
    // charging themselves.
    SimPowerCommands& power() { return rig.robot->power(); }

    KDRCommandRig rig;
};

TEST_F(KDRPowerSimulatedRobotTest, TheBatteryIsReadAsTheTestSetsIt)
{
    const auto voltage = KDRPowerGetBatteryVoltage::initWithToy(rig.toy);
    const auto volts = KDRPowerGetBatteryVoltageInVolts::initWithToy(rig.toy);
    const auto state = KDRPowerGetBatteryVoltageState::initWithToy(rig.toy);
    const auto thresholds = KDRPowerGetBatteryVoltageStateThresholds::initWithToy(rig.toy);
    const auto charger = KDRPowerGetChargerState::initWithToy(rig.toy);
    KDRHeardCalls<KDRPowerGetBatteryVoltage> voltageHeard(*voltage);
    KDRHeardCalls<KDRPowerGetBatteryVoltageInVolts> voltsHeard(*volts);
    KDRHeardCalls<KDRPowerGetBatteryVoltageState> stateHeard(*state);
    KDRHeardCalls<KDRPowerGetBatteryVoltageStateThresholds> thresholdsHeard(*thresholds);
    KDRHeardCalls<KDRPowerGetChargerState> chargerHeard(*charger);

    // 3.5 survives both encodings exactly: as 350 hundredths of a volt and as a binary float. That
    // is why the checks below can compare for equality without a tolerance.
    power().setBatteryVoltage(3.5F);
    power().setCharging(true);
    voltage->getBatteryVoltage();
    volts->getBatteryVoltageInVoltsWithReadingType(0);
    state->getBatteryVoltageState();
    thresholds->getBatteryVoltageStateThresholds();
    charger->getChargerState();
    rig.core.queue.advance(1s);

    ASSERT_EQ(voltageHeard.calls().size(), 1U);
    EXPECT_EQ(voltageHeard.calls()[0].args->voltage, 3.5F);
    ASSERT_EQ(voltsHeard.calls().size(), 1U);
    EXPECT_EQ(voltsHeard.calls()[0].args->voltage, 3.5F);
    ASSERT_EQ(stateHeard.calls().size(), 1U);
    // 3.5 V falls in the low band, while the 3.3 V used in the next test is already critical.
    EXPECT_EQ(stateHeard.calls()[0].args->state, SimPowerCommands::kVoltageLow);
    ASSERT_EQ(thresholdsHeard.calls().size(), 1U);
    // The three values arrive in a fixed order: critical threshold, low threshold, hysteresis.
    EXPECT_EQ(*thresholdsHeard.calls()[0].args,
              (KDRPowerGetBatteryVoltageStateThresholdsResponseArgs{
                  SimPowerCommands::kCriticalThreshold, SimPowerCommands::kLowThreshold, SimPowerCommands::kHysteresis}));
    ASSERT_EQ(chargerHeard.calls().size(), 1U);
    EXPECT_EQ(chargerHeard.calls()[0].args->chargerState, SimPowerCommands::kChargerCharging);
}

TEST_F(KDRPowerSimulatedRobotTest, ChangesAreNotifiedOnlyWhileSwitchedOn)
{
    const auto enableVoltage = KDRPowerEnableBatteryVoltageStateChangeNotify::initWithToy(rig.toy);
    const auto enableCharger = KDRPowerEnableChargerStateChangedNotify::initWithToy(rig.toy);
    const auto voltageChanged = KDRPowerBatteryVoltageStateChangeNotify::initWithToy(rig.toy);
    const auto chargerChanged = KDRPowerChargerStateChangedNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRPowerBatteryVoltageStateChangeNotify> voltageHeard(*voltageChanged);
    KDRHeardCalls<KDRPowerChargerStateChangedNotify> chargerHeard(*chargerChanged);

    // Set before the reports are switched on, so this change must stay silent.
    power().setCharging(true);
    enableVoltage->enableBatteryVoltageStateChangeNotifyWithIsEnabled(true);
    enableCharger->enableChargerStateChangedNotifyWithIsEnabled(true);
    rig.core.queue.advance(1s);
    // Switching the reports on does not send the current state either; a message needs a later
    // change.
    EXPECT_TRUE(chargerHeard.calls().empty());

    // Crosses into the critical state, which is what triggers the message; the voltage itself is
    // not reported.
    power().setBatteryVoltage(3.3F);
    power().setBatteryVoltage(3.2F);  // still critical: no second message
    power().setCharging(false);
    rig.core.queue.advance(1s);
    ASSERT_EQ(voltageHeard.calls().size(), 1U);
    EXPECT_EQ(voltageHeard.calls()[0].args->state, SimPowerCommands::kVoltageCritical);
    ASSERT_EQ(chargerHeard.calls().size(), 1U);
    EXPECT_EQ(chargerHeard.calls()[0].args->chargerState, SimPowerCommands::kChargerIdle);

    enableVoltage->enableBatteryVoltageStateChangeNotifyWithIsEnabled(false);
    // Lets the switch-off reach the robot before the voltage changes. Without this step the rise
    // to 4.0 V would happen while reports were still on.
    rig.core.queue.advance(1s);
    power().setBatteryVoltage(4.0F);
    rig.core.queue.advance(1s);
    // Still the one message from the drop to 3.3 V, so the rise was not reported.
    EXPECT_EQ(voltageHeard.calls().size(), 1U);
}

}  // namespace
}  // namespace kdr::test
