/*
 * Checks the version 2 sensor control, which programs the robot through a standard and an extended
 * mask word and reads packets of floats. A change moves the pending words at once and sends them,
 * while the words used to split a packet move as the robot accepts each one. The tests play the
 * robot: they take the recorded commands, answer them through the toy, then stream values and look
 * at what the listener heard. A test that expects readings therefore has to answer at least one
 * word first.
 */
#include "sdk/sensors/KDRSensorControlV2.h"

#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataSpeed.h"
#include "tests/sdk/sensors/SensorTestModels.h"
#include "tests/sdk/support/RecordingToy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kdr::test {
namespace {

// kSetMask carries interval, count and standard word together; kSetExtended carries the extended
// word alone.
constexpr uint8_t kSensor = 0x18, kSetMask = 0x00, kData = 0x02, kSetExtended = 0x0C;
constexpr uint8_t kCommandFailed = 6;

using Names = std::vector<std::string>;

// The three commands of one change: stop, extended word, start at the interval.
std::vector<SentCommand> programmed(uint16_t interval, uint8_t count, uint32_t standard, uint32_t extended,
                                    uint8_t target = 0xFF)
{
    // High byte first: 0x00070060 becomes 00 07 00 60.
    const auto word = [](uint32_t value) {
        return std::vector<uint8_t>{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                    static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    };
    // Stop and start differ in the interval alone. The stopping command, with interval zero,
    // already holds the new count and mask.
    const auto standardMask = [&](uint16_t withInterval) {
        std::vector<uint8_t> data{static_cast<uint8_t>(withInterval >> 8), static_cast<uint8_t>(withInterval), count};
        const auto bits = word(standard);
        data.insert(data.end(), bits.begin(), bits.end());
        return SentCommand{kSensor, kSetMask, data, target};
    };
    // The order matters to the comparison: the extended word has to change while the stream is
    // stopped.
    return {standardMask(0), {kSensor, kSetExtended, word(extended), target}, standardMask(interval)};
}

// Holds a toy that takes both words and one listener on its control; a test that needs another toy
// attaches the listener itself.
class KDRSensorControlV2Test : public RecordingToyTest {
protected:
    void SetUp() override
    {
        toy = makeRecordingToy<MaskToy>("JW-0001", KDRToyTypeTX5D);
        control = toy->sensorControl();
        control->addSensorDataListener(heard);
    }

    // The robot accepts both words of the last change.
    void accept()
    {
        // One answer is enough for the standard word, although a change sends kSetMask twice.
        toy->respond(kSensor, kSetMask, {});
        toy->respond(kSensor, kSetExtended, {});
    }

    void stream(const std::vector<float>& values) { toy->respond(kSensor, kData, floats(values)); }

    std::shared_ptr<RecordingToy<MaskToy>> toy;
    std::shared_ptr<KDRSensorControlV2> control;
    const std::shared_ptr<ReadingsHeard> heard = std::make_shared<ReadingsHeard>();
};

TEST_F(KDRSensorControlV2Test, EachChangeStopsStreamingSetsBothWordsAndRestarts)
{
    EXPECT_EQ(control->supportedSensorGroupNames(),
              (Names{"quaternion", "attitude", "accelerometer", "accelOne", "locator", "velocity", "speed", "coreTime",
                     "gyroscope"}));
    EXPECT_TRUE(toy->takeSent().empty());

    EXPECT_TRUE(control->enableSensors({"locator", "attitude"}, nullptr));
    // Attitude gives 0x00070000 and locator 0x60. The extended word is sent even when it is zero.
    EXPECT_EQ(toy->takeSent(), programmed(250, 0, 0x00070060, 0));
    // The robot has not answered yet, so the pending word has moved and the accepted one has not.
    EXPECT_EQ(control->pendingMaskStandard(), 0x00070060U);
    EXPECT_EQ(control->maskStandard(), 0U);

    control->setInterval(1000);
    EXPECT_EQ(toy->takeSent(), programmed(1000, 0, 0x00070060, 0));
    // As the command has one byte for the count, 300 goes out as 300 - 256 = 44, while count()
    // still returns 300.
    control->setCount(300);
    EXPECT_EQ(control->count(), 300);
    EXPECT_EQ(toy->takeSent(), programmed(1000, 44, 0x00070060, 0));

    EXPECT_TRUE(control->enableSensors(control->supportedSensorGroupNames(), nullptr));
    // Gyroscope is the one group here in the extended word. Turning off quaternion (0x03C00000)
    // and attitude (0x00070000) below therefore takes 0x03C7E27E to 0x0000E27E and leaves the
    // extended word alone.
    EXPECT_EQ(toy->takeSent(), programmed(1000, 44, 0x03C7E27E, 0x03800000));
    EXPECT_TRUE(control->disableSensors({"quaternion", "attitude"}, nullptr));
    EXPECT_EQ(toy->takeSent(), programmed(1000, 44, 0x0000E27E, 0x03800000));

    // Both words go to zero, but interval and count keep their values for the next change.
    control->disableAll();
    EXPECT_TRUE(control->enabledSensorGroupNames().empty());
    EXPECT_EQ(toy->takeSent(), programmed(1000, 44, 0, 0));
}

TEST_F(KDRSensorControlV2Test, UnknownNamesStopAtTheNameKeepingEarlierOnesAndSendNothing)
{
    KDRError error;
    // A name outside the supported list ends the call: attitude before it stays on, speed after it
    // is not reached, and the robot is not told.
    EXPECT_FALSE(control->enableSensors({"attitude", "ambientLight", "speed"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 2, ""}));
    EXPECT_EQ(control->enabledSensorGroupNames(), Names{"attitude"});
    EXPECT_TRUE(toy->takeSent().empty());
    // The error pointer may be null; the refusal then shows in the return value alone.
    EXPECT_FALSE(control->enableSensors({"nosuch"}, nullptr));

    EXPECT_FALSE(control->disableSensors({"attitude", "nosuch"}, &error));
    EXPECT_EQ(error, (KDRError{"com.kuldar.sdk", 3, ""}));
    EXPECT_TRUE(control->enabledSensorGroupNames().empty());
    EXPECT_TRUE(toy->takeSent().empty());

    // Enabling again moves a name to the end; disabling one that is off is no error.
    EXPECT_TRUE(control->enableSensors({"attitude", "speed", "attitude"}, nullptr));
    EXPECT_EQ(control->enabledSensorGroupNames(), (Names{"speed", "attitude"}));
    EXPECT_TRUE(control->disableSensors({"locator"}, nullptr));
    // Two successful calls at three commands each: disabling a group that is off still programs
    // the robot again.
    EXPECT_EQ(toy->takeSent().size(), 6U);
}

TEST_F(KDRSensorControlV2Test, PacketsAreReadInTableOrderOnceTheRobotHasAcceptedTheWords)
{
    control->enableSensors({"gyroscope", "speed", "locator", "coreTime"}, nullptr);
    stream({0.25F, -0.5F, 0.75F, 9, 1, 2, 3});
    EXPECT_TRUE(heard->take().empty());

    accept();
    // Locator 0x60, speed 0x04 and core time 0x02 add up to 0x66.
    EXPECT_EQ(control->maskStandard(), 0x66U);
    EXPECT_EQ(control->maskExtended(), 0x03800000U);
    // In table order the values are locator 0.25 and -0.5, speed 0.75, core time 9, and gyroscope
    // 1, 2, 3.
    stream({0.25F, -0.5F, 0.75F, 9, 1, 2, 3});
    const auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    const auto& readings = packets[0];
    EXPECT_EQ(readings.size(), 3U);  // no reading for the core time
    const auto locator = readingOf<KDRSensorDataLocator>(readings, "locator");
    ASSERT_NE(locator, nullptr);
    // Metres become centimetres, so 0.25 gives 25; the speed below is passed on unscaled.
    EXPECT_EQ(locator->x, 25.0);
    EXPECT_EQ(locator->y, -50.0);
    const auto speed = readingOf<KDRSensorDataSpeed>(readings, "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->speed, 0.75);
    // The core time's 9 has to be read past, or the gyroscope would come out as 9, 1, 2.
    EXPECT_EQ(readings.at("gyroscope")->data(), (std::vector<double>{1, 2, 3}));

    // One value short: nothing at all, not even the groups before it.
    stream({0.25F, -0.5F, 0.75F, 9, 1, 2});
    EXPECT_TRUE(heard->take().empty());
}

// A packet streamed before the robot took a change still carries the groups of the words it had.
TEST_F(KDRSensorControlV2Test, PacketsInFlightAreReadWithTheGroupsOfTheirOwnWords)
{
    control->enableSensors({"attitude", "locator"}, nullptr);
    accept();
    toy->takeSent();

    control->disableSensors({"attitude"}, nullptr);
    // The robot has not accepted the change, so five values are due: three for attitude, then two
    // for the locator.
    stream({10, 20, 30, 0.01F, 0.02F});
    auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    const auto attitude = readingOf<KDRSensorDataAttitude>(packets[0], "attitude");
    auto locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    ASSERT_TRUE(attitude && locator);
    EXPECT_EQ(attitude->yaw, 30);
    // 0.02F is not exactly 0.02, so the scaled value is compared at float precision.
    EXPECT_FLOAT_EQ(static_cast<float>(locator->y), 2.0F);

    accept();
    // With the new word accepted, two values make a full packet and the first of them is the
    // locator's x.
    stream({0.01F, 0.02F});
    packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].count("attitude"), 0U);
    locator = readingOf<KDRSensorDataLocator>(packets[0], "locator");
    ASSERT_NE(locator, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(locator->x), 1.0F);
}

TEST_F(KDRSensorControlV2Test, ARefusedWordIsNotTakenAsTheRobots)
{
    control->enableSensors({"speed", "gyroscope"}, nullptr);
    toy->fail(kSensor, kSetMask, kCommandFailed);
    toy->fail(kSensor, kSetExtended, kCommandFailed);
    // A refusal leaves the accepted words as they were, here zero, so the four values below belong
    // to no group.
    EXPECT_EQ(control->maskStandard(), 0U);
    EXPECT_EQ(control->maskExtended(), 0U);
    stream({1, 2, 3, 4});
    EXPECT_TRUE(heard->take().empty());

    // Each word on its own answer: the standard one accepted, the extended one refused.
    toy->respond(kSensor, kSetMask, {});
    EXPECT_EQ(control->maskStandard(), 0x04U);
    // One value is a full packet for speed alone. If the refused word counted, three gyroscope
    // values would be missing and the packet would be dropped.
    stream({0.5F});
    const auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    const auto speed = readingOf<KDRSensorDataSpeed>(packets[0], "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(packets[0].size(), 1U);
    EXPECT_EQ(speed->speed, 0.5);
}

TEST_F(KDRSensorControlV2Test, ListenersComeAndGoAndAreHeldWeakly)
{
    control->enableSensors({"speed"}, nullptr);
    accept();
    auto second = std::make_shared<ReadingsHeard>();
    control->addSensorDataListener(second);
    stream({1});
    EXPECT_EQ(second->take().size(), 1U);
    control->removeSensorDataListener(second);
    stream({1});
    EXPECT_TRUE(second->take().empty());
    control->addSensorDataListener(second);
    // The control does not keep the listener alive. After this the third packet must still reach
    // the other listener, which has heard one from each stream() call.
    second.reset();
    stream({1});
    EXPECT_EQ(heard->take().size(), 3U);
}

TEST_F(KDRSensorControlV2Test, AToyWithoutTheExtendedWordGetsTheStandardOneOnItsProcessor)
{
    const auto twoProcessors = makeRecordingToy<ProcessorMaskToy>("KS-0001", KDRToyTypeKest);
    const auto& sensors = twoProcessors->sensorControl();
    sensors->addSensorDataListener(heard);
    EXPECT_TRUE(sensors->enableSensors({"speed", "gyroscope"}, nullptr));
    auto expected = programmed(250, 0, 0x04, 0x03800000, 0x12);
    // Drops the extended word's command from the usual three, leaving stop and start, both
    // addressed to 0x12.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(twoProcessors->takeSent(), expected);
    // The gyroscope is still noted in the pending word, although no command carried it.
    EXPECT_EQ(sensors->pendingMaskExtended(), 0x03800000U);

    // The extended word is never accepted, so only the standard one's groups are read.
    twoProcessors->respond(kSensor, kSetMask, {}, 0x12);
    twoProcessors->respond(kSensor, kData, floats({0.5F}), 0x12);
    const auto packets = heard->take();
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0].count("speed"), 1U);
}

// Changes on this thread while answers and packets arrive on another, as the link core reports.
TEST_F(KDRSensorControlV2Test, ChangesAndPacketsMayComeFromDifferentThreads)
{
    std::atomic<bool> done{false};
    // Five values are enough for attitude and locator together, while the accepted words may
    // change between two packets.
    std::thread reporting([&] {
        while (!done) {
            accept();
            stream({1, 2, 3, 0.5F, 0.5F});
        }
    });
    for (int i = 0; i < 200; ++i) {
        control->enableSensors({"attitude", "locator"}, nullptr);
        control->disableSensors({"attitude"}, nullptr);
    }
    // The flag has to be set before join(), or the loop would not end; the packets are looked at
    // once the thread has finished.
    done = true;
    reporting.join();
    // How many packets were heard depends on timing, so the check is on their content: no null
    // reading and no group that was never enabled.
    for (const auto& readings : heard->take()) {
        for (const auto& [name, reading] : readings) {
            EXPECT_TRUE(name == "attitude" || name == "locator");
            EXPECT_NE(reading, nullptr);
        }
    }
}

}  // namespace
}  // namespace kdr::test
