/*
 * Drives the version 1 sensor control on a toy that records what is sent. A test enables groups,
 * takes the recorded commands and compares them byte for byte, then plays the robot by answering
 * the command or streaming 16-bit values. An accepted answer tells the control which groups the
 * robot streams, so accept() has to come before stream() wherever readings are expected.
 */
#include "sdk/sensors/KDRSensorControlV1.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataQuaternion.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"
#include "tests/sdk/sensors/SensorTestModels.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Streamed packets come in under an id pair of their own, kAsync and kStreamingData, not as
// answers to kSetDataStreaming.
constexpr uint8_t kRobot = 0x02, kSetDataStreaming = 17, kAsync = 0xFF, kStreamingData = 3;
constexpr uint8_t kCommandFailed = 6;

using Names = std::vector<std::string>;

// The expected payload is 13 bytes, high byte first: a divisor of 250 goes out as 0x00 0xFA. The
// count has a single byte between the two masks.
SentCommand dataStreaming(uint16_t divisor, uint16_t samples, uint32_t mask1, uint8_t count, uint32_t mask2)
{
    return {kRobot,
            kSetDataStreaming,
            {static_cast<uint8_t>(divisor >> 8), static_cast<uint8_t>(divisor), static_cast<uint8_t>(samples >> 8),
             static_cast<uint8_t>(samples), static_cast<uint8_t>(mask1 >> 24), static_cast<uint8_t>(mask1 >> 16),
             static_cast<uint8_t>(mask1 >> 8), static_cast<uint8_t>(mask1), count, static_cast<uint8_t>(mask2 >> 24),
             static_cast<uint8_t>(mask2 >> 16), static_cast<uint8_t>(mask2 >> 8), static_cast<uint8_t>(mask2)},
            0xFF};
}

class KDRSensorControlV1Test : public RecordingToyTest {
protected:
    void SetUp() override { use(makeRecordingToy<Version1Toy>("TX-0001", KDRToyTypeTX4)); }

    // Swaps in another model and attaches the same listener to its control. Toy and control must
    // change together, or answers given to the new toy would not reach the control under test.
    void use(std::shared_ptr<RecordingToy<Version1Toy>> model)
    {
        toy = std::move(model);
        control = toy->sensorControl();
        control->addSensorDataListener(heard);
    }

    // An empty answer is the robot's consent to the masks last sent.
    void accept() { toy->respond(kRobot, kSetDataStreaming, {}); }
    void stream(const std::vector<int16_t>& values) { toy->respond(kAsync, kStreamingData, shorts(values)); }

    std::shared_ptr<RecordingToy<Version1Toy>> toy;
    std::shared_ptr<KDRSensorControlV1> control;
    const std::shared_ptr<ReadingsHeard> heard = std::make_shared<ReadingsHeard>();
};

TEST_F(KDRSensorControlV1Test, EachChangeSendsTheWholeStateInOneCommand)
{
    EXPECT_EQ(control->supportedSensorGroupNames(),
              (Names{"attitude", "accelerometer", "gyroscope", "backEmf", "quaternion", "locator", "accelOne",
                     "velocity", "speed"}));
    EXPECT_TRUE(toy->takeSent().empty());

    EXPECT_TRUE(control->enableSensors({"quaternion", "attitude"}, nullptr));
    // Attitude is 0x00070000 in the first mask and quaternion 0xF0000000 in the second, whatever
    // the order of the names. The starting divisor is 250 as it stands; setInterval(250) would
    // give 100.
    EXPECT_EQ(toy->takeSent(), (std::vector{dataStreaming(250, 1, 0x00070000, 0, 0xF0000000)}));
    // The number of samples is just stored and travels with the next command, here the one from
    // setCount().
    control->setNumberOfSamplesPerPacket(3);
    EXPECT_TRUE(toy->takeSent().empty());
    // The control keeps 300, but the command has one byte for it: 300 - 256 = 44.
    control->setCount(300);
    EXPECT_EQ(control->count(), 300);
    EXPECT_EQ(toy->takeSent(), (std::vector{dataStreaming(250, 3, 0x00070000, 44, 0xF0000000)}));
    // An empty list and a group that is already off both succeed and send the unchanged state
    // again, so these three calls give three commands.
    EXPECT_TRUE(control->enableSensors({}, nullptr));
    EXPECT_TRUE(control->disableSensors({"speed"}, nullptr));
    control->disableAll();
    EXPECT_EQ(toy->takeSent(), (std::vector{dataStreaming(250, 3, 0x00070000, 44, 0xF0000000),
                                            dataStreaming(250, 3, 0x00070000, 44, 0xF0000000),
                                            dataStreaming(250, 3, 0, 44, 0)}));
}

TEST_F(KDRSensorControlV1Test, TheIntervalBecomesTheRobotsDivisorNeverZeroForAShortInterval)
{
    // The divisor is two fifths of the milliseconds, but at least 1 for a nonzero interval: 5
    // gives 2, and 1 gives 1 instead of 0.4. interval() returns this divisor, not the
    // milliseconds. The command carries its low 16 bits, so 80000 is sent as 80000 - 65536 =
    // 14464.
    const struct {
        uint32_t milliseconds;
        uint32_t divisor;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 2}, {100, 40}, {1000, 400}, {200000, 80000}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.milliseconds);
        control->setInterval(one.milliseconds);
        EXPECT_EQ(control->interval(), one.divisor);
        EXPECT_EQ(toy->takeSent(), (std::vector{dataStreaming(static_cast<uint16_t>(one.divisor), 1, 0, 0, 0)}));
    }
}

TEST_F(KDRSensorControlV1Test, UnknownNamesStopAtTheNameKeepingEarlierOnesAndSendNothing)
{
    KDRError error;
    EXPECT_FALSE(control->enableSensors({"attitude", "nosuch", "speed"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 2, ""}));
    // Names are taken one by one with no rollback: attitude was on before the unknown name ended
    // the call, and speed was not reached.
    EXPECT_EQ(control->enabledSensorGroupNames(), Names{"attitude"});
    EXPECT_FALSE(control->disableSensors({"attitude", "nosuch"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 3, ""}));
    EXPECT_TRUE(control->enabledSensorGroupNames().empty());
    EXPECT_TRUE(toy->takeSent().empty());
}

TEST_F(KDRSensorControlV1Test, PacketsAreScaledOnceTheRobotHasAcceptedTheWords)
{
    control->enableSensors({"velocity", "accelerometer", "backEmf", "quaternion"}, nullptr);
    // Values follow the control's own order, not that of the names: three for the accelerometer,
    // two for backEmf, four for the quaternion, two for velocity.
    const std::vector<int16_t> packet{4096, -2048, 0, 7, 8, 10000, -5000, 0, 2500, 10, -25};
    // Neither silence nor a refusal puts the new masks in force, so both packets are dropped.
    stream(packet);
    toy->fail(kRobot, kSetDataStreaming, kCommandFailed);
    stream(packet);
    EXPECT_TRUE(heard->take().empty());

    accept();
    stream(packet);
    auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    const auto& readings = packets[0];
    EXPECT_EQ(readings.count("backEmf"), 0U);  // its values are read past, but it has no reading
    const auto accelerometer = readingOf<KDRSensorDataAccelerometer>(readings, "accelerometer");
    const auto quaternion = readingOf<KDRSensorDataQuaternion>(readings, "quaternion");
    const auto velocity = readingOf<KDRSensorDataVelocity>(readings, "velocity");
    ASSERT_TRUE(accelerometer && quaternion && velocity);
    // Accelerometer values are divided by 4096 and quaternion values by 10000: -2048 and -5000
    // both become -0.5.
    EXPECT_EQ(accelerometer->data(), (std::vector<double>{1.0, -0.5, 0.0}));
    EXPECT_EQ(quaternion->data(), (std::vector<double>{1.0, -0.5, 0.0, 0.25}));
    EXPECT_DOUBLE_EQ(velocity->x, 1.0);
    EXPECT_DOUBLE_EQ(velocity->y, static_cast<double>(-25.0F) * 0.1);

    // Ten values where eleven are due, or none, drop the whole packet.
    stream(std::vector<int16_t>(packet.begin(), packet.end() - 1));
    stream({});
    EXPECT_TRUE(heard->take().empty());
}

TEST_F(KDRSensorControlV1Test, PacketsInFlightAreReadWithTheGroupsOfTheirOwnWords)
{
    control->enableSensors({"attitude", "locator"}, nullptr);
    accept();
    control->disableSensors({"attitude"}, nullptr);
    // The change is sent but not answered, so the first three values are still attitude. Read with
    // the new groups, 10 and 20 would pass for the locator.
    stream({10, 20, 30, 3, 5});
    auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    const auto attitude = readingOf<KDRSensorDataAttitude>(packets[0], "attitude");
    const auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    ASSERT_TRUE(attitude && locator);
    EXPECT_EQ(attitude->pitch, 10);
    EXPECT_EQ(locator->x, 3);

    accept();
    stream({3, 5});
    packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].size(), 1U);
    EXPECT_NE(readingOf<KDRSensorDataLocator>(packets[0], "locator"), nullptr);
}

TEST_F(KDRSensorControlV1Test, TheRuxelsLocatorAndVelocityAreTurnedToTheOtherRobotsAxes)
{
    for (const bool ruxel : {false, true}) {
        SCOPED_TRACE(ruxel);
        use(ruxel ? makeRecordingToy<Version1Toy>("7H-0001", KDRToyTypeRuxel)
                  : makeRecordingToy<Version1Toy>("TX-0002", KDRToyTypeTX4));
        control->enableSensors({"attitude", "locator", "velocity"}, nullptr);
        accept();
        stream({1, 2, 3, 3, 5, 30, 50});
        const auto packets = heard->take();
        ASSERT_EQ(packets.size(), 1U);
        const auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
        const auto velocity = readingOf<KDRSensorDataVelocity>(packets[0], "velocity");
        ASSERT_TRUE(locator && velocity);
        // x then y as the robot sent them: locator 3, 5 and velocity 30, 50 (in tenths).
        const double sentX = ruxel ? -5 : 3;
        // The Ruxel's x is the negated y it sent, and its y is the x it sent: (3, 5) becomes (-5,
        // 3). Velocity turns the same way after its division by ten.
        const double sentY = ruxel ? 3 : 5;
        EXPECT_EQ(locator->x, sentX);
        EXPECT_EQ(locator->y, sentY);
        EXPECT_DOUBLE_EQ(velocity->x, sentX);
        EXPECT_DOUBLE_EQ(velocity->y, sentY);
        // Attitude is left as sent for both robots.
        EXPECT_EQ(packets[0].at("attitude")->data(), (std::vector<double>{1, 2, 3}));
    }
}

}  // namespace
}  // namespace kdr::test
