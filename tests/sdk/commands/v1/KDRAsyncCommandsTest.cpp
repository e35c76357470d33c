// The version 1 robots' own messages, the pseudo-device 0xFF: their byte examples,
// reported through the toy layer, and the operations that send their ids to a simulated robot.
#include "sdk/commands/v1/KDRAsyncCommands.h"

#include "tests/sdk/commands/v1/KDRV1CommandTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kdr::test::v1 {
namespace {

// Checks the messages that version 1 robots send on their own, which the toy layer treats as
// commands of a pseudo-device. One test runs a table of payloads, failures and sent ids on a
// shared rig, another pins the ids as numbers, and the last follows listeners as they are added,
// removed and destroyed. The id checks matter to the last test, which injects its messages by raw
// number, 7 for a collision and 5 for the coming sleep.
TEST(KDRAsyncCommands, ByteExamples)
{
    // Read highest byte first: 0x1000 is 4096, or 1.0 g; 0xF000 is -4096, or -1.0 g; the third
    // acceleration is 0. The axis byte is 1, the powers are 0x0064 = 100 and 0xFF9C = -100, the
    // speed byte is 0x32 = 50, and the last four bytes give 300.
    const std::vector<uint8_t> collision{0x10, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x01, 0x00,
                                         0x64, 0xFF, 0x9C, 0x32, 0x00, 0x00, 0x01, 0x2C};
    // A lone streaming byte makes no full value, yet the listener is called with an empty list; an
    // empty payload calls nobody. The second collision row goes to the limits: 0x8000 is -32768,
    // or -8.0 g, the last four bytes fill an unsigned 32-bit number, and a seventeenth byte is
    // ignored. With one byte fewer than sixteen the message is dropped.
    const std::vector<KDRCommandExample> examples{
        // Battery state and gyro maximum: the first byte.
        heard<KDRAsyncBatteryStateChangedNotify>({0x03}, {3}),
        heard<KDRAsyncBatteryStateChangedNotify>({0x03, 0x07}, {3}),
        dropped<KDRAsyncBatteryStateChangedNotify>({}),
        heard<KDRAsyncGyroMaxNotify>({0x05}, {5}),
        heard<KDRAsyncGyroMaxNotify>({0xFF, 0x01}, {0xFF}),
        dropped<KDRAsyncGyroMaxNotify>({}),

        // Sensor streaming: signed 16-bit values, unscaled; an odd last byte is left out.
        heard<KDRAsyncSensorStreamingDataNotify>({0x00, 0x01, 0xFF, 0xFF, 0x80, 0x00}, {{1, -1, -32768}}),
        heard<KDRAsyncSensorStreamingDataNotify>({0x7F, 0xFF, 0x12}, {{32767}}),
        heard<KDRAsyncSensorStreamingDataNotify>({0x12}, {{}}),
        dropped<KDRAsyncSensorStreamingDataNotify>({}),

        // Collision: sixteen bytes; accelerations in 1/4096 g, powers signed.
        heard<KDRAsyncCollisionDetectedNotify>(collision, {1.0F, -1.0F, 0.0F, 1, 100, -100, 50, 300}),
        heard<KDRAsyncCollisionDetectedNotify>(
            {0x80, 0x00, 0x00, 0x01, 0x7F, 0xFF, 0x03, 0x80, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x99},
            {-8.0F, static_cast<float>(1 / 4096.0), static_cast<float>(32767 / 4096.0), 3, -32768, 32767, 255,
             0xFFFFFFFF}),
        dropped<KDRAsyncCollisionDetectedNotify>({}),
        dropped<KDRAsyncCollisionDetectedNotify>(std::vector<uint8_t>(collision.begin(), collision.end() - 1)),

        // The sleep messages never look at the payload.
        acknowledged<KDRAsyncWillSleepNotify>({}),
        acknowledged<KDRAsyncWillSleepNotify>({0x01, 0x02}),
        acknowledged<KDRAsyncDidSleepNotify>({}),
        acknowledged<KDRAsyncDidSleepNotify>({0x00}),

        // Failures routed to them.
        failed<KDRAsyncBatteryStateChangedNotify>(1),
        failed<KDRAsyncSensorStreamingDataNotify>(2),
        failed<KDRAsyncWillSleepNotify>(3),
        failed<KDRAsyncCollisionDetectedNotify>(4),
        failed<KDRAsyncGyroMaxNotify>(5),
        failed<KDRAsyncDidSleepNotify>(6),

        // Each message's operation sends its id under device 0xFF with no payload.
        sent<KDRAsyncBatteryStateChangedNotify>("battery", [](auto& c) { c.batteryStateChangedNotify(); }, {}),
        sent<KDRAsyncSensorStreamingDataNotify>("streaming", [](auto& c) { c.sensorStreamingDataNotify(); }, {}),
        sent<KDRAsyncWillSleepNotify>("will sleep", [](auto& c) { c.willSleepNotify(); }, {}),
        sent<KDRAsyncCollisionDetectedNotify>("collision, target 17",
                                              [](auto& c) { c.collisionDetectedNotifyWithTarget(17); }, {}, 17),
        sent<KDRAsyncGyroMaxNotify>("gyro maximum", [](auto& c) { c.gyroMaxNotify(); }, {}),
        sent<KDRAsyncDidSleepNotify>("did sleep", [](auto& c) { c.didSleepNotifyWithTarget(17); }, {}, 17),
    };
    // One rig serves the whole table, so the rows run in order against the same robot.
    KDRCommandRig rig(kTX4);
    for (const auto& example : examples) {
        example.run(rig);
    }
}

TEST(KDRAsyncCommands, TheIdsAreTheMessageCodesUnderThePseudoDevice)
{
    // The ids are not consecutive, so they cannot be derived from the order of the messages; each
    // is pinned by its number.
    EXPECT_EQ(KDRAsyncBatteryStateChangedNotify::device, 0xFF);
    EXPECT_EQ(KDRAsyncBatteryStateChangedNotify::command, 1);
    EXPECT_EQ(KDRAsyncSensorStreamingDataNotify::command, 3);
    EXPECT_EQ(KDRAsyncWillSleepNotify::command, 5);
    EXPECT_EQ(KDRAsyncCollisionDetectedNotify::command, 7);
    EXPECT_EQ(KDRAsyncGyroMaxNotify::command, 12);
    EXPECT_EQ(KDRAsyncDidSleepNotify::command, 20);
}

TEST(KDRAsyncCommands, ARemovedListenerHearsNoMoreAndAGoneOneIsSkipped)
{
    KDRCommandRig rig(kTX4);
    const auto collision = KDRAsyncCollisionDetectedNotify::initWithToy(rig.toy);
    const auto willSleep = KDRAsyncWillSleepNotify::initWithToy(rig.toy);
    int kept = 0;
    int removed = 0;
    int gone = 0;
    // The test keeps the handle to this listener for its whole length. The counters are captured
    // by reference and are declared first, so they outlive the listeners.
    const auto keptListener =
        KDRAsyncCollisionDetectedNotify::makeListener([&](const auto&, const auto&, uint8_t) { ++kept; });
    const auto removedListener =
        KDRAsyncCollisionDetectedNotify::makeListener([&](const auto&, const auto&, uint8_t) { ++removed; });
    // Not const, unlike the other two, because the handle is reset further down.
    auto goneListener =
        KDRAsyncCollisionDetectedNotify::makeListener([&](const auto&, const auto&, uint8_t) { ++gone; });
    collision->addCollisionDetectedNotifyAsyncListener(keptListener);
    collision->addCollisionDetectedNotifyAsyncListener(removedListener);
    collision->addCollisionDetectedNotifyAsyncListener(goneListener);
    int sleepCalls = 0;
    const auto sleepListener = KDRAsyncWillSleepNotify::makeListener([&](const auto& error, uint8_t) {
        EXPECT_EQ(error, std::nullopt);
        ++sleepCalls;
    });
    willSleep->addWillSleepNotifyAsyncListener(sleepListener);

    // Sixteen bytes is the shortest payload the collision message accepts; a shorter one would be
    // dropped and leave the counters at zero.
    const std::vector<uint8_t> message(16, 0x01);
    rig.respond(KDRDevice::Async, 7, message, 0xFF);
    // The first message reaches the three listeners once each, which proves that they were
    // registered before two of them go away.
    EXPECT_EQ(std::tie(kept, removed, gone), std::make_tuple(1, 1, 1));

    collision->removeCollisionDetectedNotifyAsyncListener(removedListener);
    // Gives up the test's handle without calling remove. The count for this listener then stays at
    // 1, so being on the command's list does not keep a listener alive.
    goneListener.reset();
    rig.respond(KDRDevice::Async, 7, message, 0xFF);
    rig.respond(KDRDevice::Async, 5, {}, 0xFF);
    // The second sleep message carries a byte and counts like the empty one, which makes two
    // calls.
    rig.respond(KDRDevice::Async, 5, {0x01}, 0xFF);
    EXPECT_EQ(std::tie(kept, removed, gone), std::make_tuple(2, 1, 1));
    EXPECT_EQ(sleepCalls, 2);

    // The count must stay at 2 after one more message, so removal also works for a listener that
    // takes no payload.
    willSleep->removeWillSleepNotifyAsyncListener(sleepListener);
    rig.respond(KDRDevice::Async, 5, {}, 0xFF);
    EXPECT_EQ(sleepCalls, 2);
}

}  // namespace
}  // namespace kdr::test::v1
