// The motion operations, one table per operation over every model, and the rover's
// control-system watch on virtual time.
#include "app/robot/wrapper/NormalizedHeading.h"
#include "sdk/core/KDRDriveControlProtocol.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

#include <bit>
#include <chrono>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// Joins payload parts in the order they are sent. The first operand is a copy, so the shared parts
// such as yawAndSpeed stay unchanged and sums can be chained.
std::vector<uint8_t> operator+(std::vector<uint8_t> first, const std::vector<uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The four bytes of the float's IEEE 754 pattern, highest byte first: 1.5f is 0x3FC00000 and gives
// 3F C0 00 00. The bit_cast keeps the pattern, where a static_cast would convert the value to 1.
std::vector<uint8_t> f32(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    return {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
            static_cast<uint8_t>(bits)};
}

// Drive commands of the rover (processor 18) and the Lirk (processor 17).
SentCommand driveCommand(Model model, uint8_t command, std::vector<uint8_t> data)
{
    // Every model but the rover gets processor 17, so pass only the rover or the Lirk.
    return {0x16, command, std::move(data), static_cast<uint8_t>(model == Model::qvx ? 18 : 17)};
}

// The query the rover's poll sends. It has no data and goes to the same device and processor as
// the rover's drive commands.
const SentCommand pollControlSystem{0x16, 68, {}, 18};

// Every model through its drive control.
std::vector<Row> byDriveControl(const std::function<void(KDRDriveControlProtocol&)>& call)
{
    // driveSends supplies the expected commands by making the same call on the model's drive
    // control. A table built here thus checks the arguments the wrapper passes on, such as a
    // normalized heading, and not their encoding.
    std::vector<Row> rows;
    for (const auto model : allModels()) rows.push_back({model, {driveSends(model, call)}});
    return rows;
}

// Adds the two things the motion tests share: the commands expected when the user's lights come
// back, and a rover whose poll is already waiting.
class KuldarQuevToyMotionTest : public WrapperTest {
protected:
    // What a fresh wrapper of the model sends to turn the user's lights on.
    Sent lightsOn(Model model)
    {
        const auto twin = recordingToyOf(model);
        // The temporary wrapper uses the fixture's own owner and accounts, so it restores the same
        // lights as the wrapper under test.
        KuldarQuevToy(twin.toy, owner, accounts).turnOnLights();
        return twin.takeSent();
    }

    // A rover wrapper in a timed drive.
    KuldarQuevToy& roverDriving()
    {
        auto& rover = wrapperOf(Model::qvx);
        // The float as third argument selects the timed drive; a bool there selects the open-ended
        // roll and says whether it is in reverse. This call also starts the two-second wait for
        // the first poll.
        rover.rollStart(0, 100, 1.0f);
        // Drops the drive command from the record, so that the tests see only what follows.
        sent();
        return rover;
    }
};

TEST(NormalizedHeadingTest, HeadingsComeIntoZeroTo359KeepingTheirDirection)
{
    // The remainder keeps the sign of the heading, so negative ones need a full turn added: -725
    // leaves -5, which becomes 355. 70000 does not fit 16 bits and must be reduced before it is
    // narrowed: it gives 160, while cutting it first would give 4464 and then 144. INT64_MIN has
    // no positive counterpart, so negating it would overflow; taking the remainder first avoids
    // that.
    const std::vector<std::pair<int64_t, uint16_t>> cases{
        {0, 0}, {359, 359}, {360, 0}, {725, 5}, {-90, 270}, {-360, 0}, {-361, 359}, {-725, 355}, {70000, 160},
        {INT64_MIN, static_cast<uint16_t>(((INT64_MIN % 360) + 360) % 360)},
    };
    for (const auto& [heading, expected] : cases) EXPECT_EQ(normalizedHeading(heading), expected) << heading;
}

TEST_F(KuldarQuevToyMotionTest, AimingLightsOnlyTheAimLightAndEndingItRestoresTheUsersLights)
{
    const auto aimStart = [](KDRDriveControlProtocol& drive) { drive.aimStart(); };
    LedDictionary roverAim;
    // All 30 entries are written out, because the expected command turns the other lights off
    // explicitly; only 26 and 29 are lit.
    for (int64_t index = 0; index < 30; ++index) roverAim[index] = 0;
    roverAim[26] = roverAim[29] = 255;
    std::vector<Row> rows;
    for (const auto model : allModels()) {
        // Stays empty for the Lirk, which is expected to send only its drive control's commands.
        Sent lights;
        switch (model) {
        case Model::zuno: lights = leds(model, {{0, 255}, {1, 0}, {2, 0}, {3, 0}}); break;
        case Model::tx5d: lights = leds(model, {{0, 0}, {1, 0}, {2, 0}, {3, 255}}); break;
        case Model::qvx: lights = leds(model, roverAim); break;
        // The others turn their main light off.
        case Model::kest: lights = {{0x1A, 47, {0, 0, 0}, 18}}; break;
        case Model::m4k4:
        case Model::m4p7: lights = leds(model, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}}); break;
        case Model::lirk: break;
        default: lights = {{0x02, 32, {0, 0, 0}, 255}};
        }
        // The order counts: the drive control starts aiming first, then the lights change.
        rows.push_back({model, {driveSends(model, aimStart) + lights}});
    }
    expectTable([](auto& wrapper, const auto& callback) { wrapper.aimStart(callback); }, rows);

    rows.clear();
    for (const auto model : allModels()) {
        // After aiming stops, the lights must match what turnOnLights sends on a fresh wrapper, so
        // this row follows the user's settings without listing any colours.
        rows.push_back({model, {driveSends(model, [](auto& drive) { drive.aimStop(); }) + lightsOn(model)}});
    }
    expectTable([](auto& wrapper, const auto& callback) { wrapper.aimStop(callback); }, rows);
}

TEST_F(KuldarQuevToyMotionTest, RollsAtTheNormalizedHeadingWithTheSpeedCutTo8Bits)
{
    // -90 becomes 270, and the speed 300 wraps to 44 rather than being held at 255.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.rollStart(-90, 300, false, callback); },
                byDriveControl([](auto& drive) { drive.rollStartWithHeading(270, 44); }));
    // Reverse is a different call on the drive control, with the heading left unturned: 450 gives
    // 90, not 270.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.rollStart(450, 100, true, callback); },
                byDriveControl([](auto& drive) { drive.rollReverseStartWithHeading(90, 100); }));
}

TEST_F(KuldarQuevToyMotionTest, OnlyTheRoverDrivesForATimeOrADistance)
{
    // Heading 270 on signed 16 bits, speed 200 as signed 8 bits (-56), then the float.
    const std::vector<uint8_t> yawAndSpeed{0x01, 0x0E, 0xC8};
    expectTable([](auto& wrapper, const auto& callback) { wrapper.rollStart(-90, 200, 1.5f, callback); },
                {{Model::qvx, {Sent{driveCommand(Model::qvx, 76, yawAndSpeed + f32(1.5f))}}}});
    // The distance is a double in the wrapper's interface but goes out as a 32-bit float, like the
    // time.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.driveStart(-90, 200, 0.5, callback); },
                {{Model::qvx, {Sent{driveCommand(Model::qvx, 73, yawAndSpeed + f32(0.5f))}}}});
    // On a robot without these drives, neither call may start the control-system poll, since there
    // is no drive for it to watch.
    auto& kest = wrapperOf(Model::kest);
    kest.rollStart(0, 100, 1.0f);
    kest.driveStart(0, 100, 1.0);
    EXPECT_FALSE(kest.isControlSystemPollRunning());
}

TEST_F(KuldarQuevToyMotionTest, StoppingUsesTheDefaultDecelerationWhereTheRobotHasIt)
{
    std::vector<Row> rows = byDriveControl([](auto& drive) { drive.rollStopWithHeading(270); });
    // The rover and the Lirk already have a row from byDriveControl; these further rows expect
    // command 66 instead, which has no data, so the heading is not sent.
    rows.push_back({Model::qvx, {Sent{driveCommand(Model::qvx, 66, {})}}});
    rows.push_back({Model::lirk, {Sent{driveCommand(Model::lirk, 66, {})}}});
    expectTable([](auto& wrapper, const auto& callback) { wrapper.rollStop(-90, callback); }, rows);
}

TEST_F(KuldarQuevToyMotionTest, HeadingStabilizationAndResetGoToEveryDriveControl)
{
    // The drive control takes an unsigned 16-bit heading, so the wrapper has to normalize first:
    // 725 - 720 = 5.
    const std::vector<std::pair<int64_t, uint16_t>> headings{{360, 0}, {-90, 270}, {725, 5}};
    for (const auto& [heading, sentHeading] : headings) {
        SCOPED_TRACE(heading);
        expectTable([heading](auto& wrapper, const auto& callback) { wrapper.setHeading(heading, callback); },
                    byDriveControl([sentHeading](auto& drive) { drive.setHeading(sentHeading); }));
    }
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setStabilization(false, callback); },
                byDriveControl([](auto& drive) { drive.setStabilizationEnabled(false); }));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.resetHeading(callback); },
                byDriveControl([](auto& drive) { drive.resetHeading(); }));
}

TEST_F(KuldarQuevToyMotionTest, RawMotorsBecomeTankDriveWhereTheRobotHasIt)
{
    std::vector<Row> rows = byDriveControl([](auto& drive) { drive.setRawMotorsWithLeftMode(1, 255, 2, 100); });
    // Left is 255 / 2 = 127 forward. Right is 100 / 2 = 50, negated by mode 2 to -50, which is
    // 0xCE as a signed byte.
    rows.push_back({Model::qvx, {Sent{driveCommand(Model::qvx, 51, {127, 0xCE})}}});
    rows.push_back({Model::lirk, {Sent{driveCommand(Model::lirk, 51, {127, 0xCE})}}});
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setRawMotor(1, 255, 2, 100, callback); }, rows);
    // Raw speeds are cut to 8 bits.
    auto& zuno = wrapperOf(Model::zuno);
    // 300 - 256 = 44, and -1 becomes 255.
    zuno.setRawMotor(1, 300, 1, -1);
    EXPECT_EQ(sent(), driveSends(Model::zuno, [](auto& drive) { drive.setRawMotorsWithLeftMode(1, 44, 1, 255); }));
}

TEST_F(KuldarQuevToyMotionTest, TankSpeedIsHalfTheRawSpeedAtMost127NegatedInReverse)
{
    // The half is rounded towards zero: 3 gives 1, then -1 in reverse. The limit of 127 applies
    // only upwards and before the negation: 301 gives 150 and is held at 127, while -300 gives
    // -150 in mode 1 and 150 in mode 2. Mode 0 does not negate.
    const std::vector<std::tuple<int64_t, uint8_t, int64_t>> cases{
        {255, 1, 127}, {100, 1, 50}, {100, 2, -50}, {3, 2, -1}, {301, 0, 127}, {-300, 1, -150}, {-300, 2, 150},
    };
    for (const auto& [speed, mode, expected] : cases) {
        // The mode is a uint8_t, which a stream would print as a character without the int().
        EXPECT_EQ(KuldarQuevToy::tankSpeedFromRawMotor(speed, mode), expected) << speed << " mode " << int(mode);
    }
}

TEST_F(KuldarQuevToyMotionTest, TheRoversRcDriveSlewAndDecelerationCommands)
{
    // Both the rover and the Lirk take these commands; driveCommand picks the processor for each.
    const auto rcAndDeceleration = [](uint8_t command, std::vector<uint8_t> data) {
        return std::vector<Row>{{Model::qvx, {Sent{driveCommand(Model::qvx, command, data)}}},
                                {Model::lirk, {Sent{driveCommand(Model::lirk, command, data)}}}};
    };
    // Rotation 200 and speed 300 cut to signed 8 bits: -56 and 44; flags 1.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setRcDriveSpeedAndRotation(300, 200, callback); },
                rcAndDeceleration(53, {0xC8, 44, 1}));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.stopWithCustomDeceleration(2.5, callback); },
                rcAndDeceleration(62, f32(2.5f)));
    // Four floats and then one byte, 17 bytes in all, and for the rover alone: the Lirk has no row
    // here.
    expectTable(
        [](auto& wrapper, const auto& callback) { wrapper.setDriveTargetSlewParameters(1, 2, 0.5, -1, 3, callback); },
        {{Model::qvx, {Sent{driveCommand(Model::qvx, 60, f32(1) + f32(2) + f32(0.5f) + f32(-1) + std::vector<uint8_t>{3})}}}});
}

TEST_F(KuldarQuevToyMotionTest, OnlyTheM4DroidsTurnTheirHeadAndMoveTheirLegs)
{
    const auto droids = [](SentCommand command) {
        return std::vector<Row>{{Model::m4k4, {Sent{command}}}, {Model::m4p7, {Sent{command}}}};
    };
    // The head angle is signed and is not normalized like a heading: -45 goes out as the float C2
    // 34 00 00, not as 315.
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setHeadRotation(-45, callback); },
                droids({0x17, 15, f32(-45), 255}));
    expectTable([](auto& wrapper, const auto& callback) { wrapper.setShoulderMode(1, callback); },
                droids({0x17, 13, {1}, 255}));
}

TEST_F(KuldarQuevToyMotionTest, ATimedDrivePollsTheControlSystemEveryTwoSecondsUntilItEnds)
{
    auto& rover = roverDriving();
    EXPECT_TRUE(rover.isControlSystemPollRunning());
    EXPECT_FALSE(rover.canConsiderDrivingStoppedDueToWrongControlSystem());
    // One millisecond short of the interval nothing may have been sent; the next advance reaches
    // exactly two seconds.
    core.queue.advance(1999ms);
    EXPECT_EQ(sent(), Sent{});
    core.queue.advance(1ms);
    EXPECT_EQ(sent(), Sent{pollControlSystem});
    // The flag turns true with the first poll that is sent. Before that, a report of a wrong
    // control system cannot be an answer to a poll of this drive.
    EXPECT_TRUE(rover.canConsiderDrivingStoppedDueToWrongControlSystem());
    // The poll arms itself again after each query, so one more interval brings exactly one more.
    core.queue.advance(2s);
    EXPECT_EQ(sent(), Sent{pollControlSystem});

    // Ending the drive reports both completions, stops the poll and clears the flag, so that the
    // next drive starts without it.
    rover.stopTemporospatialDrive();
    EXPECT_EQ(owner.calls, (QStringList{"driveToDistanceComplete", "rollForTimeComplete"}));
    EXPECT_FALSE(rover.isControlSystemPollRunning());
    EXPECT_FALSE(rover.canConsiderDrivingStoppedDueToWrongControlSystem());
    // Five intervals of virtual time would reveal a poll left in the queue.
    core.queue.advance(10s);
    EXPECT_EQ(sent(), Sent{});
}

TEST_F(KuldarQuevToyMotionTest, AWrongControlSystemEndsTheDriveOnlyOnceAPollHasGoneOut)
{
    auto& rover = roverDriving();
    // No poll has been sent yet, so the call is ignored: no completion is reported and the watch
    // goes on.
    rover.stopTemporospatialDriveDueToWrongControlSystem();
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(rover.isControlSystemPollRunning());

    core.queue.advance(2s);
    rover.stopTemporospatialDriveDueToWrongControlSystem();
    EXPECT_EQ(owner.calls, (QStringList{"driveToDistanceComplete", "rollForTimeComplete"}));
    EXPECT_FALSE(rover.isControlSystemPollRunning());
    // Ended, the drive is not ended again.
    rover.stopTemporospatialDriveDueToWrongControlSystem();
    EXPECT_EQ(owner.calls.size(), 2);
}

TEST_F(KuldarQuevToyMotionTest, ASecondDriveReplacesThePollAndKeepsTheFlag)
{
    auto& rover = roverDriving();
    // Counts the queue while the first drive's poll waits, as the reference for the two drives
    // below.
    const auto waiting = core.queue.pendingCount();
    core.queue.advance(2s);
    sent();
    // Each new drive has to cancel the waiting poll before queuing its own. Otherwise the count
    // would grow and the last advance would send several queries.
    rover.driveStart(90, 50, 1.0);
    rover.rollStart(90, 50, 1.0f);
    sent();
    EXPECT_EQ(core.queue.pendingCount(), waiting) << "one poll waits";
    // The flag was set by the poll sent during the first drive; starting another drive does not
    // clear it.
    EXPECT_TRUE(rover.canConsiderDrivingStoppedDueToWrongControlSystem());
    core.queue.advance(2s);
    EXPECT_EQ(sent(), Sent{pollControlSystem});
}

TEST_F(KuldarQuevToyMotionTest, ThePollKeepsRunningWithoutSendingWhenTheToyCannotBeAsked)
{
    auto& rover = roverDriving();
    // Without a toy the timer still fires and arms itself again, twice in four seconds, but
    // nothing is sent. The flag then stays false, so a wrong control system cannot end the drive.
    rover.setToy(nullptr);
    core.queue.advance(4s);
    EXPECT_TRUE(rover.isControlSystemPollRunning());
    EXPECT_FALSE(rover.canConsiderDrivingStoppedDueToWrongControlSystem());
    EXPECT_EQ(sent(), Sent{});
}

TEST_F(KuldarQuevToyMotionTest, NoPollReachesAWrapperThatHasGone)
{
    roverDriving();
    // Keeps hold of the rover's record, because wrapperOf below moves the rig on to another toy.
    const auto rover = recorded();
    const auto waiting = core.queue.pendingCount();
    wrapperOf(Model::zuno);
    // Replacing the rover's wrapper must take its waiting poll out of the queue; a callback left
    // there would run for an object that no longer exists.
    EXPECT_EQ(core.queue.pendingCount(), waiting - 1);
    core.queue.advance(5s);
    EXPECT_EQ(rover.takeSent(), Sent{});
}

TEST_F(KuldarQuevToyMotionTest, EndingADriveAlwaysReportsBothCompletions)
{
    // The Zuno has started no drive at all, yet both completions are reported. Only the variant
    // for a wrong control system depends on a poll having been sent.
    auto& zuno = wrapperOf(Model::zuno);
    zuno.stopTemporospatialDrive();
    EXPECT_EQ(owner.calls, (QStringList{"driveToDistanceComplete", "rollForTimeComplete"}));
}

}  // namespace
}  // namespace kuldar::test
