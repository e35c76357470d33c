// Drive commands move a simulated robot: through a toy, the real link core and the robot's
// motion model, on virtual time, with the robot's acknowledgements and drive-end messages coming
// back to the command objects' listeners.
#include "sdk/commands/drive/KDRDriveCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

constexpr double kTolerance = 0.05;  // the link's latency, in metres at full speed

class KDRDriveSimulatedRobotTest : public ::testing::Test {
protected:
    kuldar::SimPose pose() const { return rig.robot->motion().pose(); }

    KDRCommandRig rig;
};

TEST_F(KDRDriveSimulatedRobotTest, ARobotDrivesAtItsHeadingUntilItIsStopped)
{
    const auto drive = KDRDriveDriveWithHeading::initWithToy(rig.toy);
    const auto resetYaw = KDRDriveResetYaw::initWithToy(rig.toy);
    const auto stop = KDRDriveStopWithDefaultDeceleration::initWithToy(rig.toy);
    const auto stopped = KDRDriveRobotHasStoppedNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRDriveDriveWithHeading> driveHeard(*drive);
    KDRHeardCalls<KDRDriveRobotHasStoppedNotify> stoppedHeard(*stopped);

    drive->driveWithHeadingWithSpeed(255, 90, 0);
    rig.core.queue.advance(2s);
    EXPECT_EQ(pose().heading, 90);
    EXPECT_NEAR(pose().x, 2.0, kTolerance);
    EXPECT_NEAR(pose().y, 0.0, kTolerance);
    ASSERT_EQ(driveHeard.calls().size(), 1U);
    EXPECT_EQ(driveHeard.calls()[0].error, std::nullopt);

    // Backwards at heading 0 after a yaw reset: away from the floor's heading 90, back to the start.
    resetYaw->resetYaw();
    drive->driveWithHeadingWithSpeed(255, 0, 1);
    rig.core.queue.advance(1s);
    EXPECT_EQ(pose().heading, 0);
    EXPECT_NEAR(pose().x, 1.0, kTolerance);

    stop->stopWithDefaultDeceleration();
    rig.core.queue.advance(1s);
    const double x = pose().x;
    rig.core.queue.advance(5s);
    EXPECT_EQ(pose().x, x);
    EXPECT_FALSE(rig.robot->motion().isMoving());
    ASSERT_EQ(stoppedHeard.calls().size(), 1U);
    EXPECT_EQ(stoppedHeard.calls()[0].source, kuldar::SimRobot::kPrimary);
}

TEST_F(KDRDriveSimulatedRobotTest, ATimedDriveEndsByItselfOrIsCutShort)
{
    const auto timed = KDRDriveDriveTimeAtYawNormalized::initWithToy(rig.toy);
    const auto tank = KDRDriveDriveTankNormalized::initWithToy(rig.toy);
    const auto ended = KDRDriveReachedEndDriveForTimeAsync::initWithToy(rig.toy);
    KDRHeardCalls<KDRDriveReachedEndDriveForTimeAsync> endedHeard(*ended);

    timed->driveTimeAtYawNormalizedWithYaw(0, 127, 1.5F, 0x12);
    rig.core.queue.advance(1s);
    EXPECT_TRUE(rig.robot->motion().isMoving());
    EXPECT_TRUE(endedHeard.calls().empty());
    rig.core.queue.advance(1s);
    EXPECT_FALSE(rig.robot->motion().isMoving());
    EXPECT_NEAR(pose().y, 1.5, kTolerance);
    ASSERT_EQ(endedHeard.calls().size(), 1U);
    EXPECT_EQ(*endedHeard.calls()[0].args, (KDRDriveReachedEndDriveForTimeAsyncAsyncArgs{true}));
    EXPECT_EQ(endedHeard.calls()[0].source, kuldar::SimModel::kSecondaryProcessor);

    // Wheels at opposite speeds turn the robot on the spot, and end the next timed drive early.
    timed->driveTimeAtYawNormalizedWithYaw(0, 127, 10.0F);
    rig.core.queue.advance(1s);
    tank->driveTankNormalizedWithLeftVelocity(10, -10);
    rig.core.queue.advance(1s);
    ASSERT_EQ(endedHeard.calls().size(), 2U);
    EXPECT_EQ(*endedHeard.calls()[1].args, (KDRDriveReachedEndDriveForTimeAsyncAsyncArgs{false}));
    EXPECT_GT(pose().yawRate, 0);
    EXPECT_EQ(pose().speed, 0);
}

}  // namespace
}  // namespace kdr::test
