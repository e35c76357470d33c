// The driving requests and their rounding, model by model.
#include "tests/app/drive/DriveTestDoubles.h"

#include "app/drive/DriveCommands.h"

#include <gtest/gtest.h>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// One row of the table: what is done to the commands, the complete list of requests the robot must
// get, and whether the commands count as driving afterwards. `what` is printed when a row fails.
struct DriveCase {
    const char* what;
    int type;
    std::function<void(DriveCommands&)> input;
    QStringList sent;
    bool driving;
};

class DriveCommandsTable : public ::testing::TestWithParam<DriveCase> {};

// Each row has a new robot and new commands, so no heading, speed or reversing carries over. The
// whole list is compared, so an extra request fails as well as a wrong one.
TEST_P(DriveCommandsTable, SendsTheRoundedRequest) {
    const DriveCase& row = GetParam();
    RecordingDriveRobot robot;
    robot.type = row.type;
    DriveCommands commands(robot);
    row.input(commands);
    EXPECT_EQ(robot.take(), row.sent) << row.what;
    EXPECT_EQ(commands.isActivelyDriving(), row.driving) << row.what;
}

constexpr int zuno = 8;
constexpr int tx4 = 3;
// Must stay the number for which RecordingDriveRobot::isRover() answers true, or the rover rows
// would be sent as rolls.
constexpr int rover = 10;

// Fractions are cut in several rows: heading 359.9 is sent as 359, 0.65 of 255 is 165.75 and goes
// out as 165, and half of 127 goes out as 63. Turning right is a negative rate. The rover's d key
// gives 88 alone, 127 with shift and 38 with control, which fit 0.7, 1 and 0.3 of 127; with both
// keys held it is 88 again. A stop is a roll at speed 0 for rolling robots and "stop 8" for the
// rover.
INSTANTIATE_TEST_SUITE_P(
    Models, DriveCommandsTable,
    ::testing::Values(
        DriveCase{"Zuno speed 1 leaves the dead band", zuno, [](DriveCommands& c) { c.rollWithSpeed(1, 30); }, {"roll 30 85"}, true},
        DriveCase{"Zuno full speed", zuno, [](DriveCommands& c) { c.rollWithSpeed(255, 30); }, {"roll 30 255"}, true},
        DriveCase{"Zuno speed 0 stays a stop", zuno, [](DriveCommands& c) { c.rollWithSpeed(0, 30); }, {"roll 30 0"}, false},
        DriveCase{"other models roll as asked", tx4, [](DriveCommands& c) { c.rollWithSpeed(1, 359.9); }, {"roll 359 1"}, true},
        DriveCase{"a speed below a half is no drive", tx4, [](DriveCommands& c) { c.rollWithSpeed(0.4, 10); }, {"roll 10 0"}, false},
        DriveCase{"rolling keyboard at 0.65", tx4, [](DriveCommands& c) { c.keyboardRoll(0, 0.65, false, false); }, {"roll 0 165"}, true},
        DriveCase{"rover joystick up at slider 0.5", rover,
                  [](DriveCommands& c) { c.joystickChanged({0, 1}, 0, 0, 0.5); }, {"rc 63 0"}, true},
        DriveCase{"rover joystick right turns right at full rate", rover,
                  [](DriveCommands& c) { c.joystickChanged({1, 0}, 0, 90, 0.5); }, {"rc 0 -127"}, true},
        DriveCase{"rover joystick back", rover, [](DriveCommands& c) { c.joystickChanged({0, -1}, 0, 180, 1.0); }, {"rc -127 0"}, true},
        DriveCase{"rover joystick near the centre stops", rover,
                  [](DriveCommands& c) { c.joystickChanged({0.05, -0.05}, 0, 0, 1.0); }, {"stop 8"}, false},
        DriveCase{"rover keyboard d", rover, [](DriveCommands& c) { c.keyboardRoll(90, 1.0, false, false); }, {"rc 0 -88"}, true},
        DriveCase{"rover keyboard d with shift", rover, [](DriveCommands& c) { c.keyboardRoll(90, 1.0, true, false); }, {"rc 0 -127"}, true},
        DriveCase{"rover keyboard d with control", rover, [](DriveCommands& c) { c.keyboardRoll(90, 1.0, false, true); }, {"rc 0 -38"}, true},
        DriveCase{"rover keyboard d with both", rover, [](DriveCommands& c) { c.keyboardRoll(90, 1.0, true, true); }, {"rc 0 -88"}, true},
        DriveCase{"rover keyboard w and d", rover, [](DriveCommands& c) { c.keyboardRoll(45, 1.0, false, false); }, {"rc 88 -62"}, true},
        DriveCase{"rover keyboard s", rover, [](DriveCommands& c) { c.keyboardRoll(180, 0.5, false, false); }, {"rc -44 0"}, true},
        DriveCase{"rover stop", rover, [](DriveCommands& c) { c.sendStop(45); }, {"stop 8"}, false},
        DriveCase{"rolling stop keeps the heading", tx4, [](DriveCommands& c) { c.sendStop(45); }, {"roll 45 0"}, false}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return std::to_string(info.index); });

// The first call rolls at the given speed of 120, not scaled by the last argument. The release
// sends heading 0 instead of keeping 45, unlike sendStop(), which keeps the heading it is given.
TEST(DriveCommands, TheJoystickReleaseStopsARollingRobotAtHeadingZero) {
    RecordingDriveRobot robot;
    robot.type = tx4;
    DriveCommands commands(robot);
    commands.joystickChanged({0.5, 0.5}, 120, 45, 0.65);
    EXPECT_TRUE(commands.isActivelyDriving());
    commands.joystickChanged({0, 0}, 0, 0, 0.65);
    EXPECT_EQ(robot.take(), (QStringList{"roll 45 120", "roll 0 0"}));
    EXPECT_FALSE(commands.isActivelyDriving());
    EXPECT_EQ(commands.lastDriveHeading(), 0);
}

// Zero must stay zero, or a stop would move the robot. Just above it the result jumps to 84, then
// rises to 255 at full speed, and negative input mirrors this.
TEST(DriveCommands, ZunoSpeedsAreLiftedSymmetrically) {
    EXPECT_EQ(DriveCommands::zunoSpeed(0), 0);
    EXPECT_EQ(DriveCommands::zunoSpeed(1), 85);
    EXPECT_EQ(DriveCommands::zunoSpeed(-1), -85);
    EXPECT_EQ(DriveCommands::zunoSpeed(0.01), 84);
    EXPECT_EQ(DriveCommands::zunoSpeed(255), 255);
}

// Toggling sends nothing by itself. The roll keeps its heading of 10 and its positive speed of
// 100, and reversing travels as a separate flag.
TEST(DriveCommands, ReversingGoesWithEveryRoll) {
    RecordingDriveRobot robot;
    robot.type = tx4;
    DriveCommands commands(robot);
    commands.toggleReversing();
    commands.rollWithSpeed(100, 10);
    EXPECT_EQ(robot.take(), QStringList{"roll 10 100 reverse"});
}

}  // namespace
