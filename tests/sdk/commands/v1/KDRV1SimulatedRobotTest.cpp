// The version 1 commands and messages with the simulated version 1 robots: through a toy, the real
// link core and the robots' own framing (FF FF commands and answers, FF FE messages), on virtual
// time. The robots answer from their state and stream and report collisions from their motion.
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"

#include "tests/sdk/commands/v1/KDRV1CommandTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>

namespace kdr::test::v1 {
namespace {

using namespace std::chrono_literals;

// The response code that a version 1 robot gives for a command its model lacks; the refusals below
// expect it as the code of an error in the SDK's own domain.
constexpr uint8_t kBadCommandId = 0x02;

// Sends through a fresh command object and waits for the robot's answer.
template <class Command, class Operation>
std::vector<typename KDRHeardCalls<Command>::Call> ask(KDRCommandRig& rig, Operation operation)
{
    // The listener is attached before the operation runs, so no call can be missed. Virtual time
    // then moves on by 200 ms, which is when the robot gets to answer. Each ask therefore costs
    // 200 ms on the clock, and tests that count packets or seconds have to reckon with it.
    const auto command = Command::initWithToy(rig.toy);
    KDRHeardCalls<Command> heard(*command);
    operation(*command);
    rig.core.queue.advance(200ms);
    return heard.calls();
}

// The one payload object of a successful answer.
template <class Command, class Operation>
typename Command::Args answer(KDRCommandRig& rig, Operation operation)
{
    const auto calls = ask<Command>(rig, operation);
    // An ASSERT macro returns without a value, so it cannot stand in a function that returns the
    // payload. The size is expected here, and the branch below guards the access: without exactly
    // one call and a payload, the test fails and goes on with default arguments instead of
    // dereferencing null.
    EXPECT_EQ(calls.size(), 1U);
    if (calls.size() != 1 || !calls[0].args) {
        ADD_FAILURE() << "no answer";
        return {};
    }
    EXPECT_EQ(calls[0].error, std::nullopt);
    EXPECT_EQ(calls[0].source, 0xFF);
    return *calls[0].args;
}

// The one acknowledgement of a command without payload class.
template <class Command, class Operation>
void acknowledge(KDRCommandRig& rig, Operation operation)
{
    const auto calls = ask<Command>(rig, operation);
    // The ASSERT guards calls[0], but it leaves only this helper: the test that called it runs on
    // after a missing acknowledgement.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].error, std::nullopt);
}

// The error of the first call. Both silence and a successful answer give nullopt, so comparing the
// result with an expected error fails in either case.
template <class Command, class Operation>
std::optional<KDRError> refusal(KDRCommandRig& rig, Operation operation)
{
    const auto calls = ask<Command>(rig, operation);
    EXPECT_EQ(calls.size(), 1U);
    return calls.empty() ? std::nullopt : calls[0].error;
}

TEST(KDRV1SimulatedRobot, EveryModelAnswersItsVersionsAndBluetoothInformation)
{
    for (const int32_t type : kVersion1Models) {
        SCOPED_TRACE(type);
        KDRCommandRig rig(type);
        // Of 3.33.0 the answer carries 3 and 33 as separate numbers. The number before them is the
        // toy type itself, so the classic robot is expected to answer 7 there.
        rig.robot->setMainAppVersion({3, 33, 0});
        EXPECT_EQ(answer<KDRCoreGetVersions>(rig, [](auto& c) { c.getVersions(); }),
                  (KDRCoreGetVersionsResponseArgs{2, static_cast<uint8_t>(type), 3, 33, "1.1", "0.0", "0.0"}));

        // The robot's address is the last twelve hexadecimal digits of its identifier, with
        // separators dropped. The identifier has to hold at least twelve: with fewer, size() - 12
        // would wrap round and substr would throw. The cast matters because isxdigit is undefined
        // for negative char values.
        std::string digits;
        for (const char c : rig.robot->identifier()) {
            if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
        }
        const auto info = answer<KDRCoreGetBluetoothInfo>(rig, [](auto& c) { c.getBluetoothInfo(); });
        EXPECT_EQ(info.name, rig.robot->name());
        EXPECT_EQ(info.address, digits.substr(digits.size() - 12));
        acknowledge<KDRCorePing>(rig, [](auto& c) { c.ping(); });
    }
}

TEST(KDRV1SimulatedRobot, ANewBluetoothNameComesBackInTheLongAnswerWhenItNeedsOne)
{
    KDRCommandRig rig(kKuldar);
    acknowledge<KDRCoreSetBluetoothName>(rig, [](auto& c) { c.setBluetoothNameWithName("Kitchen"); });
    EXPECT_EQ(answer<KDRCoreGetBluetoothInfo>(rig, [](auto& c) { c.getBluetoothInfo(); }).name, "Kitchen");

    const std::string longName = "The robot that lives under the kitchen table";
    // Capturing the name by reference is fine, since the operation runs inside ask, before this
    // statement ends.
    acknowledge<KDRCoreSetBluetoothName>(rig, [&](auto& c) { c.setBluetoothNameWithName(longName); });
    const auto info = answer<KDRCoreGetBluetoothInfo>(rig, [](auto& c) { c.getBluetoothInfo(); });
    EXPECT_EQ(info.name, longName);
    // The address is written out, so that a name of 44 characters spilling into the address, or
    // pushing it aside, would show here.
    EXPECT_EQ(info.address, "5E1A00000100");
    EXPECT_EQ(rig.robot->v1Core().bluetoothName(), longName);
}

TEST(KDRV1SimulatedRobot, PowerStateChargerAndTheBatteryMessage)
{
    KDRCommandRig rig(kTX4);
    auto& power = rig.robot->v1Core();
    power.setBatteryVoltage(4.11F);
    EXPECT_EQ(answer<KDRCoreGetPowerState>(rig, [](auto& c) { c.getPowerState(); }),
              (KDRCoreGetPowerStateResponseArgs{2, 4.11F, 0, 0}));
    EXPECT_EQ(answer<KDRCoreGetChargerState>(rig, [](auto& c) { c.getChargerState(); }).state, 0U);

    // This listener stays attached for the whole test, so its count runs on across all the steps
    // below, including the 200 ms that pass within each command.
    const auto battery = KDRAsyncBatteryStateChangedNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRAsyncBatteryStateChangedNotify> messages(*battery);
    power.setCharging(true);  // not switched on yet
    rig.core.queue.advance(1s);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(answer<KDRCoreGetChargerState>(rig, [](auto& c) { c.getChargerState(); }).state, 1U);

    acknowledge<KDRCoreEnableBatteryStateChangedNotify>(
        rig, [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(true); });
    EXPECT_TRUE(power.isBatteryNotifyOn());
    // With the messages on, unplugging is the first change to be reported: the voltage is still
    // 4.11, which gives state 2.
    power.setCharging(false);
    rig.core.queue.advance(90s);
    power.setBatteryVoltage(3.5F);
    rig.core.queue.advance(1s);
    power.setBatteryVoltage(3.45F);  // still low: no message
    power.setBatteryVoltage(3.3F);
    rig.core.queue.advance(1s);
    // Messages follow changes of state, not of voltage: unplugging gives 2, 3.5 V gives 3 and 3.3
    // V gives 4. The step to 3.45 V stays within state 3 and adds none.
    ASSERT_EQ(messages.calls().size(), 3U);
    EXPECT_EQ(messages.calls()[0].args->powerState, 2U);
    EXPECT_EQ(messages.calls()[1].args->powerState, 3U);
    EXPECT_EQ(messages.calls()[2].args->powerState, 4U);
    // The last two numbers are the one charge so far and the seconds since it ended: 90 + 1 + 1 =
    // 92. The answer itself takes only a fraction of a second more, which does not show in whole
    // seconds.
    EXPECT_EQ(answer<KDRCoreGetPowerState>(rig, [](auto& c) { c.getPowerState(); }),
              (KDRCoreGetPowerStateResponseArgs{4, 3.3F, 1, 92}));

    acknowledge<KDRCoreEnableBatteryStateChangedNotify>(
        rig, [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(false); });
    power.setCharging(true);
    rig.core.queue.advance(1s);
    EXPECT_EQ(messages.calls().size(), 3U);
}

TEST(KDRV1SimulatedRobot, QueriesAnswerFromTheRobotsState)
{
    KDRCommandRig rig(kTX4);
    auto& robot = rig.robot->v1Robot();
    EXPECT_EQ(answer<KDRKuldarGetSku>(rig, [](auto& c) { c.getSku(); }).sku, "SIM-" + rig.robot->name());
    robot.setSku("TX4-EU-0042");
    EXPECT_EQ(answer<KDRKuldarGetSku>(rig, [](auto& c) { c.getSku(); }).sku, "TX4-EU-0042");
    EXPECT_EQ(answer<KDRKuldarGetChassisId>(rig, [](auto& c) { c.getChassisId(); }).identifier, 1);
    // 258 is 0x0102, two different bytes, so an answer with its bytes swapped would read 513.
    robot.setChassisId(258);
    EXPECT_EQ(answer<KDRKuldarGetChassisId>(rig, [](auto& c) { c.getChassisId(); }).identifier, 258);
    EXPECT_EQ(answer<KDRKuldarGetTemperature>(rig, [](auto& c) { c.getTemperature(); }).temperature, 25.0F);
    robot.setTemperature(26.5F);
    EXPECT_EQ(answer<KDRKuldarGetTemperature>(rig, [](auto& c) { c.getTemperature(); }).temperature, 26.5F);
    EXPECT_EQ(answer<KDRCoreGetFactoryConfigBlockCrc>(rig, [](auto& c) { c.getFactoryConfigBlockCrc(); }).crc,
              kuldar::SimV1CoreCommands::kDefaultFactoryConfigBlockCrc);

    acknowledge<KDRKuldarSetPersistentOptions>(rig, [](auto& c) { c.setPersistentOptionsWithFlags(273); });
    EXPECT_EQ(answer<KDRKuldarGetPersistentOptions>(rig, [](auto& c) { c.getPersistentOptions(); }).flags, 273U);
    // The highest and the lowest bit together catch a value that is cut short or swapped on its
    // way. The persistent options are then asked for again, to show that the two sets of flags are
    // stored apart.
    acknowledge<KDRKuldarSetTemporaryOptions>(rig, [](auto& c) { c.setTemporaryOptionsWithFlags(0x80000001); });
    EXPECT_EQ(answer<KDRKuldarGetTemporaryOptions>(rig, [](auto& c) { c.getTemporaryOptions(); }).flags, 0x80000001U);
    EXPECT_EQ(answer<KDRKuldarGetPersistentOptions>(rig, [](auto& c) { c.getPersistentOptions(); }).flags, 273U);

    // An acknowledgement proves only that the robot took the command, so the values are read from
    // the simulator's state afterwards. The three colours differ, to show up a swapped channel,
    // and 500 and 300 do not fit into one byte, so both bytes of each timeout count. Self
    // levelling is checked by its acknowledgement alone.
    acknowledge<KDRKuldarSetMainLed>(rig, [](auto& c) { c.setMainLedWithRed(255, 128, 0); });
    acknowledge<KDRKuldarSetBackLedBrightness>(rig, [](auto& c) { c.setBackLedBrightnessWithBrightness(200); });
    acknowledge<KDRKuldarSetStabilization>(rig, [](auto& c) { c.setStabilizationWithIsEnabled(false); });
    acknowledge<KDRKuldarSetRotationRate>(rig, [](auto& c) { c.setRotationRateWithRotationRate(100); });
    acknowledge<KDRKuldarSetMotionTimeout>(rig, [](auto& c) { c.setMotionTimeoutWithTimeout(500); });
    acknowledge<KDRKuldarSelfLevel>(rig, [](auto& c) { c.selfLevelWithOptions(0, 0, 0, 0); });
    acknowledge<KDRCoreSetInactivityTimeout>(rig, [](auto& c) { c.setInactivityTimeoutWithTimeout(300); });
    EXPECT_EQ(robot.mainLed(), (std::array<uint8_t, 3>{255, 128, 0}));
    EXPECT_EQ(robot.backLedBrightness(), 200);
    EXPECT_FALSE(robot.isStabilized());
    EXPECT_EQ(robot.rotationRate(), 100);
    EXPECT_EQ(robot.motionTimeout(), 500);
    EXPECT_EQ(rig.robot->v1Core().inactivityTimeout(), 300);
}

TEST(KDRV1SimulatedRobot, OnlyTheModelsThatHaveThemAnswerSkuAndFactoryCrc)
{
    const KDRError badCommandId{KDRError::sdkDomain, kBadCommandId, ""};
    for (const int32_t type : kVersion1Models) {
        SCOPED_TRACE(type);
        KDRCommandRig rig(type);
        if (type == kKuldar) {
            EXPECT_EQ(refusal<KDRKuldarGetSku>(rig, [](auto& c) { c.getSku(); }), badCommandId);
        } else {
            EXPECT_EQ(answer<KDRKuldarGetSku>(rig, [](auto& c) { c.getSku(); }).sku, "SIM-" + rig.robot->name());
        }
        // The two sets of models differ: the Ruxel has a SKU but no factory CRC, while the classic
        // robot refuses both.
        if (type == kTX4 || type == kTROVPlus) {
            EXPECT_EQ(answer<KDRCoreGetFactoryConfigBlockCrc>(rig, [](auto& c) { c.getFactoryConfigBlockCrc(); }).crc,
                      kuldar::SimV1CoreCommands::kDefaultFactoryConfigBlockCrc);
        } else {
            EXPECT_EQ(refusal<KDRCoreGetFactoryConfigBlockCrc>(rig, [](auto& c) { c.getFactoryConfigBlockCrc(); }),
                      badCommandId);
        }
        // Every model has a chassis id. Asking for it last also shows that a robot still answers
        // after it has refused a command.
        EXPECT_EQ(answer<KDRKuldarGetChassisId>(rig, [](auto& c) { c.getChassisId(); }).identifier, 1);
    }
}

TEST(KDRV1SimulatedRobot, RollBoostRawMotorsAndSetHeadingMoveTheRobot)
{
    KDRCommandRig rig(kTROVPlus);
    const auto pose = [&] { return rig.robot->motion().pose(); };
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(255, 90, 1, 0); });
    rig.core.queue.advance(1s);
    // Heading 90 points along x, and full velocity is 1 metre per second. The robot was already
    // rolling during the acknowledgement, so it may have covered up to 1.2 metres, which the
    // tolerance allows for.
    EXPECT_NEAR(pose().x, 1.0, 0.25);
    EXPECT_EQ(pose().heading, 90);

    // The way the robot faces becomes heading 0; heading 90 is then a quarter turn further.
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(0, 90, 0, 0); });
    // The stop above keeps the robot facing 90 in the world, and that direction is what becomes
    // its own zero.
    acknowledge<KDRKuldarSetHeading>(rig, [](auto& c) { c.setHeadingWithHeading(0); });
    EXPECT_EQ(rig.robot->v1Robot().heading(), 0);
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(255, 90, 1, 1); });  // in reverse
    // The pose is in world terms, 90 + 90 = 180, while the robot's own heading reads 90. Reverse
    // changes the sign of the speed and leaves the heading alone.
    EXPECT_EQ(pose().heading, 180);
    EXPECT_EQ(pose().speed, -1.0);
    EXPECT_EQ(rig.robot->v1Robot().heading(), 90);

    // Mode 1 drives a wheel forward and mode 2 backward. Equal and opposite wheels cancel out to
    // speed 0 and leave only the turn. Mode 4 in the next command leaves its wheel as it is, so
    // the left one still runs forward and both together give 1.0.
    acknowledge<KDRKuldarSetRawMotors>(rig, [](auto& c) { c.setRawMotorsWithLeftMode(1, 255, 2, 255); });
    EXPECT_EQ(pose().speed, 0);
    EXPECT_GT(pose().yawRate, 0);  // clockwise, on the spot
    acknowledge<KDRKuldarSetRawMotors>(rig, [](auto& c) { c.setRawMotorsWithLeftMode(4, 0, 1, 255); });
    EXPECT_EQ(pose().speed, 1.0);  // the left wheel kept its speed
    acknowledge<KDRKuldarSetRawMotors>(rig, [](auto& c) { c.setRawMotorsWithLeftMode(0, 0, 0, 0); });
    EXPECT_FALSE(rig.robot->motion().isMoving());

    acknowledge<KDRKuldarBoost>(rig, [](auto& c) { c.boostWithTime(10, 0); });
    // The boost is still running after the 200 ms of the acknowledgement and has ended by itself 1
    // second later, without a stop command.
    EXPECT_TRUE(rig.robot->motion().isMoving());
    rig.core.queue.advance(1s);
    EXPECT_FALSE(rig.robot->motion().isMoving());
}

TEST(KDRV1SimulatedRobot, SensorStreamingSamplesTheMotionModel)
{
    KDRCommandRig rig(kTX4);
    const auto streaming = KDRAsyncSensorStreamingDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRAsyncSensorStreamingDataNotify> packets(*streaming);
    acknowledge<KDRKuldarConfigureLocator>(rig, [](auto& c) { c.configureLocatorWithFlag(0, 0, 0, 0); });
    // The robot rolls before the stream starts, so even the first packet reads full speed. Heading
    // 90 makes x grow while y stays 0.
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(255, 90, 1, 0); });

    // Yaw and gyroscope z; quaternion z and w, locator, velocity and speed: ten times a second.
    constexpr uint32_t kYawAndGyroZ = 0x00010000 | 0x00000400;
    // One bit for each value: two in the first mask and seven here make the nine values of a
    // sample. They arrive with the first mask in front, and within a mask from the highest bit
    // down.
    constexpr uint32_t kExtended = 0x20000000 | 0x10000000 | 0x08000000 | 0x04000000 | 0x01000000 | 0x00800000 |
                                   0x00400000;
    acknowledge<KDRKuldarSetDataStreaming>(
        rig, [&](auto& c) { c.setDataStreamingWithDivisor(40, 1, kYawAndGyroZ, 0, kExtended); });
    rig.core.queue.advance(1s);
    // Divisor 40 gives 400 / 40 = 10 samples a second, one to a packet. The stream also runs
    // during its own acknowledgement, so about 1.2 seconds bring 12 packets, give or take one at
    // the edges. The packet count of 0 sets no limit.
    ASSERT_GE(packets.calls().size(), 10U);
    ASSERT_LE(packets.calls().size(), 13U);
    // Starts below zero so that a first position of 0 would pass the strict comparison. After
    // that, each packet should lie about 10 centimetres further on.
    int16_t lastX = -1;
    for (const auto& packet : packets.calls()) {
        ASSERT_NE(packet.args, nullptr);
        const auto& values = packet.args->sensorData;
        ASSERT_EQ(values.size(), 9U);
        EXPECT_EQ(values[0], 90);    // yaw
        EXPECT_EQ(values[1], 0);     // gyroscope z
        // Headings run clockwise, so the quarter turn is negative about z: the sine of -45 degrees
        // times 10000 is -7071, and the cosine gives 7071.
        EXPECT_EQ(values[2], -7071);  // quaternion z and w of a quarter turn
        EXPECT_EQ(values[3], 7071);
        EXPECT_GT(values[4], lastX);  // locator x, centimetres
        lastX = values[4];
        EXPECT_EQ(values[5], 0);      // locator y
        EXPECT_EQ(values[6], 1000);   // velocity x, millimetres per second
        EXPECT_EQ(values[7], 0);
        EXPECT_EQ(values[8], 1000);   // speed
        EXPECT_EQ(packet.source, 0xFF);
    }
    // The last sample can be a tenth of a second old, which is 10 centimetres at this speed.
    EXPECT_NEAR(lastX, rig.robot->motion().pose().x * 100, 20);

    // Off: nothing more.
    acknowledge<KDRKuldarSetDataStreaming>(rig, [](auto& c) { c.setDataStreamingWithDivisor(0, 0, 0, 0, 0); });
    // Counted after the acknowledgement, so packets sent before the stream stopped are already in
    // the number.
    const auto heard = packets.calls().size();
    rig.core.queue.advance(1s);
    EXPECT_EQ(packets.calls().size(), heard);
    EXPECT_FALSE(rig.robot->v1Robot().streaming().has_value());
}

TEST(KDRV1SimulatedRobot, StreamingStopsAfterItsPacketCount)
{
    KDRCommandRig rig(kKuldar);
    const auto streaming = KDRAsyncSensorStreamingDataNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRAsyncSensorStreamingDataNotify> packets(*streaming);
    // Accelerometer z and accelOne at 400 / 4 samples a second, two samples a packet, three packets.
    acknowledge<KDRKuldarSetDataStreaming>(
        rig, [](auto& c) { c.setDataStreamingWithDivisor(4, 2, 0x00002000, 3, 0x02000000); });
    // At 50 packets a second, the three are out after about 60 ms, within the acknowledgement
    // itself, which is why the listener had to be attached beforehand. The 2 seconds leave room
    // for about a hundred more if the count were ignored.
    rig.core.queue.advance(2s);
    ASSERT_EQ(packets.calls().size(), 3U);
    for (const auto& packet : packets.calls()) {
        // Two samples of two values each; both sensors read 4096 while the robot stands still.
        EXPECT_EQ(packet.args->sensorData, (std::vector<int16_t>{4096, 4096, 4096, 4096}));
    }
    EXPECT_EQ(rig.robot->v1Robot().packetsSent(), 3U);
    EXPECT_FALSE(rig.robot->v1Robot().streaming().has_value());
}

TEST(KDRV1SimulatedRobot, AScriptedBumpIsReportedOnceDetectionIsOn)
{
    KDRCommandRig rig(kTX4);
    auto& robot = rig.robot->v1Robot();
    const auto collisions = KDRAsyncCollisionDetectedNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRAsyncCollisionDetectedNotify> heard(*collisions);

    // Without detection a bump only stops the robot.
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(255, 0, 1, 0); });
    robot.scriptBump(500ms);
    rig.core.queue.advance(1s);
    EXPECT_FALSE(rig.robot->motion().isMoving());
    EXPECT_TRUE(heard.calls().empty());

    acknowledge<KDRKuldarConfigureCollisionDetection>(
        rig, [](auto& c) { c.configureCollisionDetectionWithXThreshold(50, 0, 50, 20, 10); });
    acknowledge<KDRKuldarRoll>(rig, [](auto& c) { c.rollWithVelocity(255, 0, 1, 0); });
    // Taken at the same virtual instant as the scripting, so it is exactly the time of the bump.
    // The message carries milliseconds in 32 bits, hence the cast below.
    const auto bumpAt = rig.core.queue.now() + 500ms;
    robot.scriptBump(500ms, {0, 1.0});
    rig.core.queue.advance(1s);
    ASSERT_EQ(heard.calls().size(), 1U);
    const auto expectedTime =
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(bumpAt.time_since_epoch()).count());
    // Head-on at full speed: along y, 100 against a threshold of 50 + 20 x 255 / 255; not along x.
    EXPECT_EQ(*heard.calls()[0].args,
              (KDRAsyncCollisionDetectedNotifyAsyncArgs{0.0F, -1.0F, 0.0F, 0x02, 0, -100, 255, expectedTime}));
    EXPECT_FALSE(rig.robot->motion().isMoving());

    // From the right while standing still: along x only. A second bump within the dead time of
    // 100 ms is not reported, nor is one too weak for the threshold.
    robot.bump({90, 2.0});
    // The first bump comes 500 ms after the scripted one, well past its dead time. The second
    // follows 50 ms later and falls inside the new one.
    rig.core.queue.advance(50ms);
    robot.bump({90, 2.0});
    rig.core.queue.advance(200ms);
    // By now 250 ms have passed since the reported bump, so only the strength keeps this one
    // silent: 0.3 gives a power of 30, below the threshold of 50.
    robot.bump({90, 0.3});
    rig.core.queue.advance(200ms);
    ASSERT_EQ(heard.calls().size(), 2U);
    EXPECT_EQ(heard.calls()[1].args->axis, 0x01);
    EXPECT_EQ(heard.calls()[1].args->accelerationX, -2.0F);
    EXPECT_EQ(heard.calls()[1].args->powerX, -200);
    EXPECT_EQ(heard.calls()[1].args->powerY, 0);
    EXPECT_EQ(heard.calls()[1].args->speed, 0);
    EXPECT_EQ(robot.collisionsReported(), 2U);
}

TEST(KDRV1SimulatedRobot, ARobotFallingAsleepSaysSoTwice)
{
    KDRCommandRig rig(kRuxel);
    const auto will = KDRAsyncWillSleepNotify::initWithToy(rig.toy);
    const auto did = KDRAsyncDidSleepNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRAsyncWillSleepNotify> willHeard(*will);
    KDRHeardCalls<KDRAsyncDidSleepNotify> didHeard(*did);
    // The simulator is put to sleep directly, without a command, so both listeners have to be
    // attached by now. Each hears its own message once.
    rig.robot->v1Core().fallAsleep();
    rig.core.queue.advance(200ms);
    ASSERT_EQ(willHeard.calls().size(), 1U);
    ASSERT_EQ(didHeard.calls().size(), 1U);
    EXPECT_EQ(willHeard.calls()[0].error, std::nullopt);
    EXPECT_FALSE(rig.robot->isAwake());
}

}  // namespace
}  // namespace kdr::test::v1
