/*
 * Checks the controls that the rover's toy hands out and the commands those controls produce. The
 * first three tests use a recording toy, where a call on a control ends as a toy command that
 * takeSent returns for comparison. The lifetime test drops the toy's only owner to show that the
 * toy and its parts do not keep each other alive. The final test drives a simulated robot through
 * the same controls and reads back its motion, its lights and the sensor data it streams.
 */
#include "sdk/toys/KDRKuldarQVXToy.h"

#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "tests/sdk/support/RecordingToy.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using Recording = RecordingToy<KDRKuldarQVXToy>;

class KDRKuldarQVXToyControlsTest : public RecordingToyTest {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so each test starts with a toy that
    // has sent nothing for an earlier test.
    const std::shared_ptr<Recording> toy = makeRecordingToy<KDRKuldarQVXToy>("NX-0001", KDRToyTypeQVX);
};

TEST_F(KDRKuldarQVXToyControlsTest, TheToyHasEveryControlAndOneLedControlServesBothProtocols)
{
    ASSERT_NE(toy->ledControl(), nullptr);
    // The casts turn the concrete pointer into each protocol's base pointer, so equality means the
    // very same object. Both LED getters must lead to ledControl().
    EXPECT_EQ(toy->getLedControl(), std::static_pointer_cast<KDRLedControlProtocol>(toy->ledControl()));
    EXPECT_EQ(toy->getMultiLedControl(), std::static_pointer_cast<KDRMultiLedControlProtocol>(toy->ledControl()));
    EXPECT_EQ(toy->getDriveControl(), std::static_pointer_cast<KDRDriveControlProtocol>(toy->driveControl()));

    const KDRToy& base = *toy;
    // Asked through a KDRToy reference, so the protocol must be found by code that holds only the
    // base type.
    ASSERT_NE(base.as<KDRToyHasAnimationControlProtocol>(), nullptr);
    ASSERT_NE(toy->animationControl(), nullptr);
    EXPECT_EQ(toy->getAnimationControl(),
              std::static_pointer_cast<KDRAnimationControlProtocol>(toy->animationControl()));
    ASSERT_NE(base.as<KDRToyHasSensorControlProtocol>(), nullptr);
    ASSERT_NE(toy->sensorControl(), nullptr);
    EXPECT_EQ(toy->getSensorControl(), std::static_pointer_cast<KDRSensorControlProtocol>(toy->sensorControl()));
}

TEST_F(KDRKuldarQVXToyControlsTest, TheSensorControlOffersTheRoversStreamingServices)
{
    auto names = toy->getSensorControl()->supportedSensorGroupNames();
    // The expected list is alphabetical, so sorting keeps the order in which the control reports
    // its groups out of the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"accelerometer", "ambientLight", "colorDetection", "coreTimeLower",
                                               "coreTimeUpper", "gyroscope", "imu", "locator", "quaternion", "speed",
                                               "velocity"}));
    // The control reaches both processors through the toy's streaming commands.
    ASSERT_TRUE(toy->getSensorControl()->enableSensors({"imu"}, nullptr));
    EXPECT_EQ(toy->takeSent(), (std::vector<SentCommand>{{0x18, 59, {}, 17}, {0x18, 59, {}, 18}}));
}

TEST_F(KDRKuldarQVXToyControlsTest, DrivingGoesToProcessor18AndTheLedsToTheWidestMaskCommand)
{
    toy->getDriveControl()->rollStartWithHeading(90, 128);
    toy->getDriveControl()->resetHeading();
    // The rover has no stabilization command.
    toy->getDriveControl()->setStabilizationEnabled(false);
    // The LED control sends its own payload, to no particular processor, as the toy offers the
    // command plainly.
    toy->getMultiLedControl()->setLeds({{0, 10}});
    std::vector<std::vector<uint8_t>> sent;
    for (const auto& command : toy->takeSent()) {
        // The payload is left out, so {0x16, 7, 18} matches whatever speed and heading bytes went
        // with it.
        sent.push_back({command.device, command.command, command.target});
    }
    EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{{0x16, 7, 18}, {0x16, 6, 18}, {0x1A, 26, 255}}));
}

TEST(KDRKuldarQVXToyLifetimeTest, TheToyIsReleasedWithItsCommandsAndControls)
{
    SdkCoreRig core;
    auto toy = makeRecordingToy<KDRKuldarQVXToy>("NX-0001", KDRToyTypeQVX);
    const std::weak_ptr<KDRKuldarQVXToy> weakToy = toy;
    const std::weak_ptr<KDRAPIDataReceived> command = toy->stopStreamingServiceCommand();
    const std::weak_ptr<KDRStreamingControl> streaming = toy->sensorControl();
    const std::weak_ptr<KDRAnimationControl> animation = toy->animationControl();
    // The weak pointers above add no owner. A cycle of shared pointers between the toy and a
    // command or control would keep the objects alive here, and expired() would be false.
    toy.reset();
    EXPECT_TRUE(weakToy.expired());
    EXPECT_TRUE(command.expired());
    EXPECT_TRUE(streaming.expired());
    EXPECT_TRUE(animation.expired());
}

class RecordingReadings : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override { heard.push_back(readings); }

    std::vector<KDRSensorReadings> heard;
};

TEST(KDRKuldarQVXToySimulatedTest, TheRoverDrivesLightsAndStreamsThroughItsControls)
{
    SimulatedToyRig<KDRKuldarQVXToy> rig(KDRToyTypeQVX);
    const auto readings = std::make_shared<RecordingReadings>();
    rig.toy->getSensorControl()->addSensorDataListener(readings);
    ASSERT_TRUE(rig.toy->getSensorControl()->enableSensors({"imu", "locator"}, nullptr));

    rig.toy->getDriveControl()->rollStartWithHeading(90, 255);
    rig.toy->getMultiLedControl()->setLeds({{0, 10}, {2, 20}});
    rig.run(2s);

    EXPECT_NEAR(rig.robot->motion().pose().heading, 90, 1e-9);
    // Heading 90 carries the rover along x. This bound and the locator's are the same distance, as
    // 0.5 times 100 is 50 centimetres.
    EXPECT_GT(rig.robot->motion().pose().x, 0.5);
    EXPECT_EQ(rig.robot->io().ledBrightness(0), 10);
    EXPECT_EQ(rig.robot->io().ledBrightness(2), 20);

    std::shared_ptr<const KDRSensorData> attitude;
    std::shared_ptr<const KDRSensorData> locator;
    // Later readings overwrite earlier ones, so the values checked come from the end of the run,
    // after the turn to 90. Both pointers stay null if their group was never heard.
    for (const auto& heard : readings->heard) {
        if (heard.contains("imu")) {
            attitude = heard.at("imu");
        }
        if (heard.contains("locator")) {
            locator = heard.at("locator");
        }
    }
    ASSERT_TRUE(attitude && locator);
    EXPECT_NEAR(dynamic_cast<const KDRSensorDataAttitude&>(*attitude).yaw, 90.0, 1e-3);
    // The locator reads centimetres.
    EXPECT_GT(dynamic_cast<const KDRSensorDataLocator&>(*locator).x, 50.0);
}

}  // namespace
}  // namespace kdr::test
