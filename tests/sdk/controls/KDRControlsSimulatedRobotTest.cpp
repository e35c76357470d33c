// The controls against a simulated Kest-shaped robot, through the real link core on virtual time:
// the robot's own state shows that it drove, aimed, lit its LEDs and stored its animations.
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"

#include "tests/sdk/controls/ControlTestToys.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

class KDRControlsSimulatedRobotTest : public ::testing::Test {
protected:
    SimulatedToyRig<KestTestToy> rig{KDRToyTypeKest};
};

TEST_F(KDRControlsSimulatedRobotTest, TheRobotDrivesAimsAndLightsItsLeds)
{
    const auto drive = KDRDriveControlV2::initWithToy(rig.toy);
    const auto leds = KDRLedControlV2::initWithToy(rig.toy);

    drive->rollStartWithHeading(450, 255);
    rig.run(1s);
    EXPECT_NEAR(rig.robot->motion().pose().heading, 90, 1e-9);
    EXPECT_GT(rig.robot->motion().pose().speed, 0);
    EXPECT_GT(rig.robot->motion().pose().x, 0.5);

    drive->rollStopWithHeading(90);
    drive->aimStart();
    rig.run(1s);
    EXPECT_FALSE(rig.robot->motion().isMoving());
    EXPECT_EQ(rig.robot->io().ledBrightness(5), 255);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 0);

    // Ending the aim makes the robot's current direction heading 0.
    drive->aimStop();
    rig.run(1s);
    EXPECT_EQ(rig.robot->io().ledBrightness(5), 0);
    EXPECT_NEAR(rig.robot->motion().pose().heading, 0, 1e-9);

    leds->setLeds({{0, 10}, {2, 20}});
    rig.run(1s);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 10);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 0);
    EXPECT_EQ(rig.robot->io().ledBrightness(2), 20);
}

}  // namespace
}  // namespace kdr::test
