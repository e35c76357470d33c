// The mask sensor controls against simulated robots of both generations: through the real link
// core, on virtual time, the readings follow the robot's motion model.
#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"
#include "tests/sdk/sensors/SensorTestModels.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

// At full speed (1 m/s) the robot moves 25 cm from one packet to the next, every 250 ms. The
// last reading may be up to one interval old, plus the link's latency.
constexpr double kCentimetresPerPacket = 25.0;
constexpr double kLatencyCentimetres = 5.0;

void expectLocatorFollowsTheRobot(const std::vector<KDRSensorReadings>& packets, double robotX)
{
    double previous = 0;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const auto locator = readingOf<KDRSensorDataLocator>(packets[i], "locator");
        ASSERT_NE(locator, nullptr);
        if (i > 0) {
            EXPECT_NEAR(locator->x - previous, kCentimetresPerPacket, 0.01);
        }
        previous = locator->x;
    }
    EXPECT_LE(previous, robotX * 100);
    EXPECT_GE(previous, robotX * 100 - kCentimetresPerPacket - kLatencyCentimetres);
}

TEST(KDRSensorControlSimulatedRobot, AVersion2RobotStreamsItsMotionAtTheInterval)
{
    SimulatedToyRig<MaskToy> rig(KDRToyTypeTX5D);
    const auto& control = rig.toy->sensorControl();
    const auto heard = std::make_shared<ReadingsHeard>();
    control->addSensorDataListener(heard);

    ASSERT_TRUE(control->enableSensors({"attitude", "accelerometer", "locator"}, nullptr));
    rig.run(500ms);
    EXPECT_EQ(control->maskStandard(), 0x0007E060U);
    heard->take();

    rig.robot->motion().driveAtHeading(1.0, 90);
    rig.run(2s);
    const auto packets = heard->take();
    ASSERT_GE(packets.size(), 7U);
    EXPECT_LE(packets.size(), 8U);
    const auto& last = packets.back();
    const auto attitude = readingOf<KDRSensorDataAttitude>(last, "attitude");
    const auto accelerometer = readingOf<KDRSensorDataAccelerometer>(last, "accelerometer");
    const auto locator = readingOf<KDRSensorDataLocator>(last, "locator");
    ASSERT_TRUE(attitude && accelerometer && locator);
    EXPECT_EQ(attitude->yaw, 90);
    // At a steady speed only gravity is felt: 1 g straight down.
    EXPECT_EQ(accelerometer->data(), (std::vector<double>{0, 0, 1}));
    // The robot's metres come as centimetres.
    expectLocatorFollowsTheRobot(packets, rig.robot->motion().pose().x);
    EXPECT_NEAR(locator->y, 0, 0.01);

    control->disableAll();
    rig.run(500ms);
    heard->take();
    rig.run(1s);
    EXPECT_TRUE(heard->take().empty());
}

TEST(KDRSensorControlSimulatedRobot, AVersion1RobotStreamsItsMotionScaledByItsTable)
{
    SimulatedToyRig<Version1Toy> rig(KDRToyTypeTX4);
    const auto& control = rig.toy->sensorControl();
    const auto heard = std::make_shared<ReadingsHeard>();
    control->addSensorDataListener(heard);

    control->setInterval(250);
    ASSERT_TRUE(control->enableSensors({"attitude", "locator", "velocity"}, nullptr));
    rig.run(500ms);
    ASSERT_TRUE(rig.robot->v1Robot().streaming().has_value());
    EXPECT_EQ(rig.robot->v1Robot().streaming()->divisor, 100);
    EXPECT_EQ(control->maskExtended(), 0x0D800000U);
    heard->take();

    rig.robot->motion().driveAtHeading(1.0, 90);
    rig.run(2s);
    const auto packets = heard->take();
    ASSERT_GE(packets.size(), 7U);
    EXPECT_LE(packets.size(), 8U);
    const auto& last = packets.back();
    const auto attitude = readingOf<KDRSensorDataAttitude>(last, "attitude");
    const auto locator = readingOf<KDRSensorDataLocator>(last, "locator");
    const auto velocity = readingOf<KDRSensorDataVelocity>(last, "velocity");
    ASSERT_TRUE(attitude && locator && velocity);
    EXPECT_EQ(attitude->yaw, 90);
    expectLocatorFollowsTheRobot(packets, rig.robot->motion().pose().x);
    EXPECT_NEAR(locator->y, 0, 0.01);
    // Millimetres a second, in tenths: centimetres a second.
    EXPECT_NEAR(velocity->x, 100, 0.01);
    EXPECT_NEAR(velocity->y, 0, 0.1);

    control->disableAll();
    rig.run(500ms);
    EXPECT_FALSE(rig.robot->v1Robot().streaming().has_value());
}

}  // namespace
}  // namespace kdr::test
