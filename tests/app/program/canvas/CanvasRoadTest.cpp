// The main road through the program screen, end to end: a new Text program opened in our editor
// page inside the program screen, code typed into the page, started with the start button on a
// simulated Zuno through the real robot manager, toy box, link core and program runtime (virtual
// time for the robot side). The robot moves and the program hears its sensors, the program's
// error shows in the page at its line, what it logs shows under its code until the next Start,
// and a run is stopped with the start button.
#include "app/drive/screens/LiveSensorPanel.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/StartStopButton.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/program/canvas/CanvasRoadRig.h"
#include "tests/support/Screenshot.h"

#include <algorithm>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kDriveWithHeading = 7;

class CanvasRoad : public CanvasRoadRig {
protected:
    CanvasRoad() {
        SceneRegistry::shared().registerScene("Program", "liveSensorController", [this] { return new FakeLiveSensorPanel(timeline); });
    }
};

TEST_F(CanvasRoad, ATypedProgramMovesTheRobotHearsItsSensorsAndShowsItsErrorAtItsLine) {
    const auto zuno = readyZuno();
    openNewTextProgram();
    const QString program =
        "async function startProgram() {\n"
        "  await roll(90, 80, 0.05); await waitUntil(function () { return getLocation() !== null; }); throw new Error('heard it');\n"
        "}\n"
        "console.log('starting', 1); console.warn('careful');\n";
    type(program);
    screen->startButtonTapped();
    EXPECT_EQ(screen->startButtonTag(), 1);
    waitFor([&] { return state() == RobotState::programExecuting; });
    EXPECT_TRUE(timeline.contains("panel show")) << "the live sensor panel comes up with the run";
    EXPECT_TRUE(screen->programRunningBar()->isVisible());
    // The program throws once it has heard where the robot is.
    waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    // The run may end before the roll has crossed the link: a busy computer can hand the robot
    // the roll and its stop in one pass, the roll then travels in the robot side's virtual time
    // and the stop waits behind it. Wait for the robot to have it.
    const auto rolled = [&] {
        const auto& commands = zuno->receivedCommands();
        return std::any_of(commands.begin(), commands.end(), [](const SimCommand& one) {
            return one.deviceId == kDrive && one.commandId == kDriveWithHeading && one.data == std::vector<uint8_t>{80, 0, 90, 0};
        });
    };
    waitFor(rolled);
    EXPECT_TRUE(rolled()) << "the robot rolled";
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "2")
        << pageValue("document.getElementById('error-message').textContent").toStdString();
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("heard it"));
    EXPECT_TRUE(timeline.contains("panel hide"));
    EXPECT_FALSE(screen->startButton()->isSelected());
    const QString output = "Array.from(document.querySelectorAll('#output-lines > div'))"
                           ".map(function (line) { return line.className + ' ' + line.textContent; }).join('|')";
    const QString expected = "log starting 1|warn careful|error Line 2: Error: heard it";
    EXPECT_EQ(pageValue(output), expected);
    screenshot(*window, "program-screen-error");

    // The next Start begins with an empty output: the same run shows its lines once.
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting; });
    waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    EXPECT_EQ(pageValue(output), expected);

    // An edit takes the error away from the code and from the output; the program's lines stay.
    type(program + "\n");
    EXPECT_EQ(pageValue(output), "log starting 1|warn careful");
    EXPECT_EQ(pageValue("document.querySelectorAll('.line-number.error').length"), "0");
}

TEST_F(CanvasRoad, ARunIsStoppedWithTheStartButton) {
    readyZuno();
    openNewTextProgram();
    type("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting && screen->startButtonTakesClicks(); });
    ASSERT_EQ(state(), RobotState::programExecuting);
    screenshot(*window, "program-screen-running");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen->startButtonTag(), 0);
    EXPECT_EQ(pageValue("document.querySelectorAll('.line-number.error').length"), "0") << "a stop is no error";
}

}  // namespace
}  // namespace kuldar::test
