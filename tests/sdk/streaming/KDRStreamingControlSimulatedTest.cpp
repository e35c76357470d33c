/*
 * Runs the streaming control against a simulated robot instead of scripted answers. Enabling two
 * services makes the robot stream while it drives, the listener stores what arrives, and the test
 * compares the latest readings with the robot's motion. Commands and notifications pass during
 * rig.run, so each check comes after a run.
 */
#include "sdk/streaming/KDRStreamingControl.h"

#include "link/platform/sim/SimModel.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "tests/sdk/streaming/StreamingRover.h"
#include "tests/sdk/support/SimulatedToyRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

class RecordingReadings : public KDRSensorReceived {
public:
    void sensorDataReceived(const KDRSensorReadings& readings) override { heard.push_back(readings); }

    std::vector<KDRSensorReadings> heard;
};

TEST(KDRStreamingControlSimulatedTest, EnabledServicesStreamTheRoversMotion)
{
    SimulatedToyRig<StreamingRover> rig(KDRToyTypeQVX);
    const auto listener = std::make_shared<RecordingReadings>();
    const auto control = rig.toy->getSensorControl();
    control->addSensorDataListener(listener);

    ASSERT_TRUE(control->enableSensors({"imu", "locator"}, nullptr));
    rig.robot->motion().driveAtHeading(0.5, 90);
    rig.run(2100ms);

    // Tokens 1 (attitude) and 2 (locator) each stream every 500 ms.
    std::shared_ptr<const KDRSensorData> attitude;
    std::shared_ptr<const KDRSensorData> locator;
    for (const auto& readings : listener->heard) {
        // The two services sit in different slots, so each notification carries one of them. Later
        // readings overwrite earlier ones, which leaves the latest of each.
        EXPECT_EQ(readings.size(), 1U);
        if (readings.contains("imu")) attitude = readings.at("imu");
        if (readings.contains("locator")) locator = readings.at("locator");
    }
    EXPECT_GE(listener->heard.size(), 4U);
    ASSERT_TRUE(attitude && locator);
    EXPECT_NEAR(dynamic_cast<const KDRSensorDataAttitude&>(*attitude).yaw, 90.0, 1e-3);
    EXPECT_NEAR(dynamic_cast<const KDRSensorDataAttitude&>(*attitude).pitch, 0.0, 1e-3);
    // Heading 90 drives along x, about 1 m in the 2 s; the locator reads a hundredfold.
    const auto& position = dynamic_cast<const KDRSensorDataLocator&>(*locator);
    EXPECT_GT(position.x, 50.0);
    // The last reading was taken no later than the present pose, so it may trail the robot but not
    // lead it.
    EXPECT_LE(position.x, rig.robot->motion().pose().x * 100);
    EXPECT_NEAR(position.y, 0.0, 1e-2);

    // Switched off, nothing more arrives.
    control->disableAll();
    rig.run(1s);
    // Counted one second after switching off, so readings still on their way while the stop
    // sequence runs do not matter.
    const auto heard = listener->heard.size();
    rig.run(2s);
    EXPECT_EQ(listener->heard.size(), heard);
}

}  // namespace
}  // namespace kdr::test
