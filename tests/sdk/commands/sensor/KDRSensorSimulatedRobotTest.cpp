// Sensor commands on a simulated robot: streams read from its motion model at the requested
// interval, and collision messages on a scripted bump, through a toy, the real link core and
// virtual time.
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorStreamingCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

// Drives a simulated robot in virtual time and checks what its sensors report through the toy. A
// test builds command objects on the rig's toy, attaches listeners to them, sends its settings,
// and then advances the queue's clock, which is when messages arrive. Listeners have to be in
// place before the clock moves, or early messages would go uncounted. The expected positions
// follow from full speed being 1 metre per second, so seconds driven equal metres travelled. The
// mask here is 0x64 and yields three values per message: x, y and speed.
constexpr uint32_t kLocatorAndSpeed = 0x40 | 0x20 | 0x04;
// At 1 metre per second this allows 50 ms of travel. Checks along the direction of travel use it
// doubled, and the sideways check uses it once.
constexpr double kTolerance = 0.05;  // the link's latency, in metres at full speed

// Reads four bytes as one number, highest byte first. The caller must make sure that at + 3 lies
// inside the data, because the indexing is unchecked; the tests assert the size beforehand.
uint32_t u32At(const std::vector<uint8_t>& data, std::size_t at)
{
    // The casts come before the shifts because a uint8_t is promoted to a signed int, and a byte
    // of 0x80 or more shifted by 24 would reach the sign bit.
    return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
           static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

// Google Test builds a new fixture for each test, so robot position, stream settings and clock do
// not carry over from one test to the next.
class KDRSensorSimulatedRobotTest : public ::testing::Test {
protected:
    // Sends speed 255 with the given heading and returns at once; the distance builds up only as
    // the test advances the clock. Heading 0 moves the robot along y and heading 90 along x.
    void driveAtFullSpeed(uint16_t heading)
    {
        KDRDriveDriveWithHeading::initWithToy(rig.toy)->driveWithHeadingWithSpeed(255, heading, 0);
    }

    KDRCommandRig rig;
};

TEST_F(KDRSensorSimulatedRobotTest, AMaskStreamsTheMotionAtItsIntervalUntilItIsSwitchedOff)
{
    const auto setMask = KDRSensorSetSensorStreamingMask::initWithToy(rig.toy);
    const auto getMask = KDRSensorGetSensorStreamingMask::initWithToy(rig.toy);
    const auto data = KDRSensorSensorStreamingDataNotify::initWithToy(rig.toy);
    // Both listeners are attached before any command is sent, so the counts below start from the
    // first message.
    KDRHeardCalls<KDRSensorGetSensorStreamingMask> maskHeard(*getMask);
    KDRHeardCalls<KDRSensorSensorStreamingDataNotify> dataHeard(*data);

    // Heading 90 puts the travel on x, which lets the test tell x from y: after 2 seconds x is
    // near 2 and y stays near 0.
    driveAtFullSpeed(90);
    // A count of 0 sets no limit on the stream, unlike the count of 3 used in the packet count
    // test.
    setMask->setSensorStreamingMaskWithInterval(100, 0, kLocatorAndSpeed);
    getMask->getSensorStreamingMask();
    rig.core.queue.advance(2s);
    ASSERT_EQ(maskHeard.calls().size(), 1U);
    EXPECT_EQ(*maskHeard.calls()[0].args, (KDRSensorGetSensorStreamingMaskResponseArgs{100, 0, kLocatorAndSpeed}));
    // The reference follows the live list, so later size checks through it include messages that
    // arrive after this line.
    const auto& calls = dataHeard.calls();
    // Two seconds at 100 ms give 20 messages, and link latency may leave the last one still under
    // way, hence 19 or 20.
    ASSERT_GE(calls.size(), 19U);
    EXPECT_LE(calls.size(), 20U);
    const auto& last = calls.back().args->sensorData;
    ASSERT_EQ(last.size(), 3U);  // x, y, speed: the highest bit first
    EXPECT_NEAR(last[0], 2.0, 2 * kTolerance);
    EXPECT_NEAR(last[1], 0.0, kTolerance);
    EXPECT_EQ(last[2], 1.0F);
    EXPECT_GT(last[0], calls.front().args->sensorData[0]);
    EXPECT_EQ(calls.back().source, kuldar::SimRobot::kPrimary);

    // An interval of 0 is what stops the stream; the mask still has its bits set.
    setMask->setSensorStreamingMaskWithInterval(0, 0, kLocatorAndSpeed);
    // This pause lets the switch-off reach the robot and messages already under way arrive.
    // Counting without it could blame a late message on a stream that had stopped.
    rig.core.queue.advance(200ms);
    const auto heard = calls.size();
    rig.core.queue.advance(2s);
    EXPECT_EQ(calls.size(), heard);
}

// A robot standing still feels gravity alone: the accelerometer's total reads 1 g, straight down,
// through the mask and through the streaming service alike.
TEST_F(KDRSensorSimulatedRobotTest, AtRestTheAccelerometerReadsOneGStraightDown)
{
    const auto setMask = KDRSensorSetSensorStreamingMask::initWithToy(rig.toy);
    const auto maskData = KDRSensorSensorStreamingDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorSensorStreamingDataNotify> maskHeard(*maskData);
    setMask->setSensorStreamingMaskWithInterval(100, 0, 0x8000 | 0x4000 | 0x2000 | 0x200);  // x, y, z, total

    const auto configure = KDRSensorConfigureStreamingService::initWithToy(rig.toy);
    const auto start = KDRSensorStartStreamingService::initWithToy(rig.toy);
    const auto serviceData = KDRSensorStreamingServiceDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorStreamingServiceDataNotify> serviceHeard(*serviceData);
    configure->configureStreamingServiceWithToken(1, {0x00, 0x02, 0x00}, 0x12);  // accelerometer, one byte each
    start->startStreamingServiceWithPeriod(500, 0x12);
    // The service's first message is due after 500 ms, and the other 100 ms leave room for the
    // link. The mask stream has sent several messages by then.
    rig.core.queue.advance(600ms);

    // The assertion guards the call to back, which is undefined on an empty list.
    ASSERT_FALSE(maskHeard.calls().empty());
    EXPECT_EQ(maskHeard.calls().back().args->sensorData, (std::vector<float>{0, 0, 1, 1}));
    ASSERT_FALSE(serviceHeard.calls().empty());
    // The token, then -16..16 g over one byte each: 0 g reads 128 (the middle), 1 g 135.
    EXPECT_EQ(serviceHeard.calls().back().args->sensorData, (std::vector<uint8_t>{1, 128, 128, 135}));
}

TEST_F(KDRSensorSimulatedRobotTest, APacketCountEndsTheStreamAndTheLocatorResets)
{
    const auto setMask = KDRSensorSetSensorStreamingMask::initWithToy(rig.toy);
    const auto resetLocator = KDRSensorResetLocatorXAndY::initWithToy(rig.toy);
    const auto data = KDRSensorSensorStreamingDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorSensorStreamingDataNotify> dataHeard(*data);

    driveAtFullSpeed(0);
    // One second of driving first moves y to about 1, so that the reset has something to clear.
    rig.core.queue.advance(1s);
    resetLocator->resetLocatorXAndY();
    // The count of 3 must end the stream: at 250 ms, the 5 seconds below would otherwise hold
    // about 20 messages. The target 0x12 makes the second processor the source.
    setMask->setSensorStreamingMaskWithInterval(250, 3, kLocatorAndSpeed, 0x12);
    rig.core.queue.advance(5s);
    ASSERT_EQ(dataHeard.calls().size(), 3U);
    EXPECT_EQ(dataHeard.calls()[0].source, kuldar::SimModel::kSecondaryProcessor);
    // The first message comes 250 ms after the reset, so y is about 0.25. Without the reset it
    // would be about 1.25.
    EXPECT_NEAR(dataHeard.calls()[0].args->sensorData[1], 0.25, 2 * kTolerance);
}

TEST_F(KDRSensorSimulatedRobotTest, StreamingServicesRunPerProcessorUntilStoppedOrCleared)
{
    const auto configure = KDRSensorConfigureStreamingService::initWithToy(rig.toy);
    const auto start = KDRSensorStartStreamingService::initWithToy(rig.toy);
    const auto stop = KDRSensorStopStreamingService::initWithToy(rig.toy);
    const auto clear = KDRSensorClearStreamingService::initWithToy(rig.toy);
    const auto data = KDRSensorStreamingServiceDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorConfigureStreamingService> configureHeard(*configure);
    KDRHeardCalls<KDRSensorStreamingServiceDataNotify> dataHeard(*data);
    const auto& calls = dataHeard.calls();

    driveAtFullSpeed(0);
    // Speed (8) before locator (6) in the configuration; the message carries them by index.
    configure->configureStreamingServiceWithToken(2, {0x00, 0x08, 0x02, 0x00, 0x06, 0x02}, 0x12);
    configure->configureStreamingServiceWithToken(3, {0x00, 0x63, 0x02}, 0x12);  // no such service
    start->startStreamingServiceWithPeriod(500, 0x12);
    // At a period of 500 ms, messages fall due at 500, 1000, 1500 and 2000 ms, and the last 100 ms
    // cover the link's delay.
    rig.core.queue.advance(2100ms);
    ASSERT_EQ(configureHeard.calls().size(), 2U);
    EXPECT_EQ(configureHeard.calls()[0].error, std::nullopt);
    // Configuration replies arrive in the order sent, so the second one belongs to token 3, whose
    // service id 0x63 is refused. The service under token 2 still streams.
    EXPECT_NE(configureHeard.calls()[1].error, std::nullopt);
    ASSERT_EQ(calls.size(), 4U);
    const auto& last = *calls.back().args;
    EXPECT_EQ(calls.back().source, kuldar::SimModel::kSecondaryProcessor);
    EXPECT_EQ(last.token, 2);
    // One token byte, then x, y and speed at four bytes each, makes 13. Asserting it keeps the
    // u32At reads below in range.
    ASSERT_EQ(last.sensorData.size(), 1U + 3 * 4);
    EXPECT_EQ(u32At(last.sensorData, 1), 0x80000000U);  // locator x 0 in -16000..16000
    EXPECT_GT(u32At(last.sensorData, 5), 0x80000000U);  // locator y ahead
    // A value is scaled over the full 32-bit range: 1 of 5 is a fifth of 0xFFFFFFFF, which is
    // 0x33333333. Likewise 0 lies in the middle of -16000 to 16000 and reads 0x80000000.
    EXPECT_EQ(u32At(last.sensorData, 9), 0x33333333U);  // speed 1 in 0..5

    stop->stopStreamingServiceWithTarget(0x12);
    rig.core.queue.advance(2s);
    EXPECT_EQ(calls.size(), 4U);
    clear->clearStreamingServiceWithTarget(0x12);
    // Starting again after the clear sends nothing, because no configuration is left to stream.
    start->startStreamingServiceWithPeriod(500, 0x12);
    rig.core.queue.advance(2s);
    EXPECT_EQ(calls.size(), 4U);
}

TEST_F(KDRSensorSimulatedRobotTest, ABumpSendsTheCollisionMessagesThatConfigurationSwitchedOn)
{
    const auto configure = KDRSensorConfigureCollisionDetection::initWithToy(rig.toy);
    const auto enableSensitivity = KDRSensorEnableSensitivityBasedCollisionDetectionNotify::initWithToy(rig.toy);
    const auto collision = KDRSensorCollisionDetectedNotify::initWithToy(rig.toy);
    const auto sensitivity = KDRSensorSensitivityBasedCollisionDetectedNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRSensorCollisionDetectedNotify> collisionHeard(*collision);
    KDRHeardCalls<KDRSensorSensitivityBasedCollisionDetectedNotify> sensitivityHeard(*sensitivity);

    // This bump comes before anything is switched on and must go unreported. The later counts of
    // exactly 1 also depend on that, for both kinds of message.
    rig.robot->sensors().bump(-1.0, 0.5);
    rig.core.queue.advance(1s);
    EXPECT_TRUE(collisionHeard.calls().empty());

    driveAtFullSpeed(0);
    configure->configureCollisionDetectionWithXThreshold(90, 130, 90, 130, 1, 0x12);
    // No target is given here, while the configuration above goes to 0x12, so the two messages
    // come from different processors.
    enableSensitivity->enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled(true);
    // The wait lets both settings reach the robot and the drive get up to speed before the bump.
    rig.core.queue.advance(1s);
    rig.robot->sensors().bump(-1.0, 0.5);
    rig.core.queue.advance(1s);
    ASSERT_EQ(collisionHeard.calls().size(), 1U);
    const auto& args = *collisionHeard.calls()[0].args;
    EXPECT_EQ(args.accelerationX, -1.0F);
    EXPECT_EQ(args.accelerationY, 0.5F);
    EXPECT_EQ(args.accelerationZ, 0.0F);
    EXPECT_EQ(args.axis, 0x03);
    // The power is the acceleration scaled by 100, so -1.0 gives -100 with its sign kept.
    EXPECT_EQ(args.powerX, -100);
    EXPECT_EQ(args.speed, 255);
    EXPECT_EQ(collisionHeard.calls()[0].source, kuldar::SimModel::kSecondaryProcessor);
    ASSERT_EQ(sensitivityHeard.calls().size(), 1U);
    EXPECT_EQ(sensitivityHeard.calls()[0].source, kuldar::SimRobot::kPrimary);
    // The two messages carry the same moment at different widths, so only the low 32 bits of the
    // wider time are compared.
    EXPECT_EQ(sensitivityHeard.calls()[0].args->time & 0xFFFFFFFF, args.time);
}

}  // namespace
}  // namespace kdr::test
