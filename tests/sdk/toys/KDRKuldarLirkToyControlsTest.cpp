/*
 * Checks which processor a toy's controls send to, and that a simulated robot moves and lights up
 * accordingly. The fixture's recording toy shows the commands as they leave; the last test uses
 * the drive and LED controls on a rig and reads the robot's state.
 */
#include "sdk/toys/KDRKuldarLirkToy.h"

#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

class KDRKuldarLirkToyControlsTest : public RecordingToyTest {
protected:
    // gtest builds a new fixture for each test, so commands recorded in one never reach the next.
    const std::shared_ptr<RecordingToy<KDRKuldarLirkToy>> toy =
        makeRecordingToy<KDRKuldarLirkToy>("LR-0001", KDRToyTypeLirk);
};

TEST_F(KDRKuldarLirkToyControlsTest, OneLedControlServesBothProtocolsAndThereIsNoSensorOrAnimationControl)
{
    ASSERT_NE(toy->ledControl(), nullptr);
    // The cast brings ledControl's pointer to the type the getter returns, so one object seen
    // through two protocols can be compared.
    EXPECT_EQ(toy->getLedControl(), std::static_pointer_cast<KDRLedControlProtocol>(toy->ledControl()));
    EXPECT_EQ(toy->getMultiLedControl(), std::static_pointer_cast<KDRMultiLedControlProtocol>(toy->ledControl()));
    ASSERT_NE(toy->driveControl(), nullptr);
    EXPECT_EQ(toy->getDriveControl(), std::static_pointer_cast<KDRDriveControlProtocol>(toy->driveControl()));

    // Asks through the base class, as code that does not know the model would; null is the answer
    // for a control the toy lacks.
    const KDRToy& base = *toy;
    EXPECT_EQ(base.as<KDRToyHasSensorControlProtocol>(), nullptr);
    EXPECT_EQ(base.as<KDRToyHasAnimationControlProtocol>(), nullptr);
}

TEST_F(KDRKuldarLirkToyControlsTest, DrivingGoesToProcessor17AndLightsToNoParticularProcessor)
{
    toy->getDriveControl()->rollStartWithHeading(90, 128);
    toy->getDriveControl()->resetHeading();
    toy->getDriveControl()->setRawMotorsWithLeftMode(1, 100, 2, 100);
    // Neither stabilization nor an aiming indicator reaches this robot.
    toy->getDriveControl()->setStabilizationEnabled(false);
    toy->getDriveControl()->aimStart();
    toy->getMultiLedControl()->setLeds({{0, 10}});
    std::vector<std::vector<uint8_t>> sent;
    for (const auto& command : toy->takeSent()) {
        sent.push_back({command.device, command.command, command.target});
    }
    // Six calls leave four commands, because setStabilizationEnabled and aimStart add nothing. The
    // 255 in the last entry is the target for no particular processor.
    EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{{0x16, 7, 17}, {0x16, 6, 17}, {0x16, 1, 17}, {0x1A, 14, 255}}));
}

TEST(KDRKuldarLirkToySimulatedTest, TheRobotDrivesAndLightsThroughItsControls)
{
    SimulatedToyRig<KDRKuldarLirkToy> rig(KDRToyTypeLirk);
    rig.toy->getDriveControl()->rollStartWithHeading(90, 255);
    rig.toy->getMultiLedControl()->setLeds({{0, 10}, {2, 20}});
    rig.run(2s);

    EXPECT_NEAR(rig.robot->motion().pose().heading, 90, 1e-9);
    EXPECT_GT(rig.robot->motion().pose().x, 0.5);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 10);
    EXPECT_EQ(rig.robot->io().ledBrightness(2), 20);
}

}  // namespace
}  // namespace kdr::test
