// Text programs on a simulated robot, end to end: the robot manager over the real toy box, link
// core and simulated robots (on virtual time), the program runtime on the real engine with the
// shipped transformer and canvas runtime. The program's commands reach the robot over the link,
// the robot's sensor packets reach the program, and an error comes back at its line.
#include "link/platform/sim/SimCommand.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"
#include "tests/app/program/runtime/RuntimeRig.h"

#include <algorithm>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kDriveWithHeading = 7;

class ProgramRoad : public ProgramRoadRig {
protected:
    // A ready Zuno, whose program screen is the test's.
    std::shared_ptr<SimRobot> readyZuno()
    {
        auto zuno = ProgramRoadRig::readyZuno();
        robot().setProgramDelegate(&screen);
        return zuno;
    }

    void waitForConsole(const QString& line)
    {
        waitFor([&] { return console.contains(line); });
        ASSERT_TRUE(console.contains(line)) << "console: " << console.lines().join(" | ").toStdString()
                                            << "\nscreen: " << screen.reports.join(" | ").toStdString();
    }

    Console console;
    RecordingProgramDelegate screen;
};

TEST_F(ProgramRoad, AProgramRollsTheRobotAndHearsItsSensors)
{
    const auto zuno = readyZuno();
    robot().runProgram(QStringLiteral("async function startProgram() {\n"
                                      "  setMainLed({r: 0, g: 0, b: 255});\n"
                                      "  await roll(90, 80, 0.05);\n"
                                      "  console.log('program:rolled');\n"
                                      "  await waitUntil(function () { return getLocation() !== null; });\n"
                                      "  console.log('program:located');\n"
                                      "}\n"));
    waitForConsole(QStringLiteral("program:rolled"));
    const auto& commands = zuno->receivedCommands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const SimCommand& one) {
        return one.deviceId == kDrive && one.commandId == kDriveWithHeading && one.data == std::vector<uint8_t>{80, 0, 90, 0};
    })) << "the roll reached the robot";
    waitForConsole(QStringLiteral("program:located"));

    // The program has ended itself; the run is over and the robot ready again.
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didStart", "willStop", "didStop"}));
}

TEST_F(ProgramRoad, AnErrorComesBackAtItsLine)
{
    readyZuno();
    robot().runProgram(QStringLiteral("async function startProgram() {\n"
                                      "  setMainLed({r: 1, g: 2, b: 3});\n"
                                      "  throw new Error('on line three');\n"
                                      "}\n"));
    waitFor([&] { return screen.reports.contains(QStringLiteral("didStop")); });
    ASSERT_EQ(screen.errors.size(), 1u) << screen.reports.join(" | ").toStdString();
    const Error& error = screen.errors.front();
    EXPECT_EQ(error.code(), 30000);
    EXPECT_TRUE(error.message().contains(QStringLiteral("on line three"))) << error.message().toStdString();
    EXPECT_EQ(error.userInfo().value(RobotManager::programErrorLineKey).toLongLong(), 3);
    EXPECT_EQ(state(), RobotState::ready);
}

}  // namespace
}  // namespace kuldar::test
