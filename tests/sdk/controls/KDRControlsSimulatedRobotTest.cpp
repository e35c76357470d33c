// The controls against a simulated Kest-shaped robot, through the real link core on virtual time:
// the robot's own state shows that it drove, aimed, lit its LEDs and stored its animations.
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/controls/KDRDriveControlV2.h"
#include "sdk/controls/KDRLedControlV2.h"

#include "tests/sdk/controls/ControlTestToys.h"
#include "tests/sdk/controls/UploadEvents.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

// Each step in these tests is followed by rig.run, which lets virtual time pass so that the
// commands arrive and take effect before the robot's state is read.
class KDRControlsSimulatedRobotTest : public ::testing::Test {
protected:
    SimulatedToyRig<KestTestToy> rig{KDRToyTypeKest};
};

TEST_F(KDRControlsSimulatedRobotTest, TheRobotDrivesAimsAndLightsItsLeds)
{
    const auto drive = KDRDriveControlV2::initWithToy(rig.toy);
    const auto leds = KDRLedControlV2::initWithToy(rig.toy);

    // 450 wraps to 90, so the robot turns and then moves along positive x.
    drive->rollStartWithHeading(450, 255);
    rig.run(1s);
    EXPECT_NEAR(rig.robot->motion().pose().heading, 90, 1e-9);
    EXPECT_GT(rig.robot->motion().pose().speed, 0);
    EXPECT_GT(rig.robot->motion().pose().x, 0.5);

    // Stopping at 90 rather than 0 keeps the robot turned, so the heading of 0 after aimStop can
    // only come from the reset.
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

    // The indexes select bits 0 and 2 only, so LED 1 is left out of the command and stays dark.
    leds->setLeds({{0, 10}, {2, 20}});
    rig.run(1s);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 10);
    EXPECT_EQ(rig.robot->io().ledBrightness(1), 0);
    EXPECT_EQ(rig.robot->io().ledBrightness(2), 20);
}

TEST_F(KDRControlsSimulatedRobotTest, TheRobotStoresAnUploadedSetAndSaysSo)
{
    const auto control = KDRAnimationControl::initWithToy(rig.toy);
    const auto events = std::make_shared<UploadEvents>();
    control->addAnimationFrameSavedResponseListener(events);
    control->addAnimationSavedResponseListener(events);
    control->addAnimationSetSavedResponseListener(events);
    // Has to run before the upload, since it connects the control to the robot's answers. It may
    // come after the listeners are added, as here, or before them.
    control->initializeOnConnect();

    std::vector<std::vector<uint8_t>> corner(8, std::vector<uint8_t>(8, 0));
    // Index 3 is binary 0011, so pixel 0 is set in planes 0 and 1 and a stored frame reads {1, 1,
    // 0, 0}.
    corner[7][0] = 3;  // pixel 0, palette index 3
    const std::vector<KDRFrame> frames(3, KDRFrame(corner));
    control->saveAnimations({KDRAnimation(12, true, {{1, 0.5, 0}, {0, 0, 1}}, frames),
                             KDRAnimation(5, false, {{0, 1, 0}}, {frames[0], frames[1]})});
    rig.run(2s);

    const auto& io = rig.robot->io();
    // Both animations share one run of frame numbers, 0 to 2 and then 3 and 4, so frame 4 is the
    // last one of the second animation.
    ASSERT_EQ(io.frames().size(), 5U);
    EXPECT_EQ(io.frames().at(4), (kuldar::SimMatrixFrame{{1, 1, 0, 0}}));
    ASSERT_EQ(io.animations().size(), 2U);
    const auto& first = io.animations().at(0);
    EXPECT_EQ(first.frameIndexes, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(first.palette, (std::vector<uint8_t>{0xFF, 0x7F, 0x00, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(first.speedFps, 12);
    EXPECT_TRUE(first.fade);
    EXPECT_EQ(io.animations().at(1).frameIndexes, (std::vector<uint16_t>{3, 4}));
    EXPECT_EQ(events->lines, (std::vector<std::string>{"frame 0 saved", "frame 1 saved", "frame 2 saved",
                                                       "animation 0 saved", "frame 3 saved", "frame 4 saved",
                                                       "animation 1 saved", "set saved"}));
}

}  // namespace
}  // namespace kdr::test
