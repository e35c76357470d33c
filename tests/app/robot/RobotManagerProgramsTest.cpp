// Program runs: the program states with what the program screen hears at each step, the runtime's
// reports, the robot's notices and sensor packets for the running program, and LED-matrix
// animations with their limits and their saving. The runtimes are the rig's fakes, which report
// their stop at once as the real one does; robots are recording toys of the real toy classes.
#include "tests/app/robot/ConnectionRig.h"

#include "app/drive/sensors/SensorStore.h"
#include "app/robot/RobotProgramDelegate.h"
#include "app/content/robots/RobotType.h"
#include "sdk/toys/KDRKuldarKestToy.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"

#include <QJsonObject>

#include <algorithm>

using namespace kuldar;
using namespace kuldar::test;

namespace {

constexpr uint8_t kSensorDevice = 0x18;
constexpr uint8_t kGyroMaxNotify = 16;

QJsonObject animationOf(int frames) {
    QJsonArray list;
    for (int frame = 0; frame < frames; ++frame) list.append(QJsonArray{0, 1});
    return QJsonObject{{"frames", list}, {"palette", QJsonArray{}}, {"fps", 10}, {"transition", 0}};
}

class Programs : public ConnectionRig {
protected:
    Programs() { SensorStore::setDirectory(sensors.path()); }
    ~Programs() override {
        renewManager();
        SensorStore::closeThreadConnection();
    }
    void SetUp() override { robot().setProgramDelegate(&screen); }
    void renewManager() {
        if (manager) manager->setProgramDelegate(nullptr);
        manager.reset();
    }

    // The runtime the manager holds now.
    FakeProgramController& runtime() { return controllers.last(); }

    // A ready Zuno whose program has been started and reported loaded: executing.
    void executing() {
        zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
        robot().runProgram(QStringLiteral("go()"));
        robot().jsControllerDidStartProgram(&runtime());
        ASSERT_EQ(state(), RobotState::programExecuting);
        screen.reports.clear();
    }

    QTemporaryDir sensors;
    RecordingProgramDelegate screen;
    RecordedRobot<KDRKuldarZunoToy> zuno;
};

TEST_F(Programs, RunningAProgramNeedsAReadyRobot) {
    robot().runProgram(QStringLiteral("go()"));
    EXPECT_EQ(screen.reports, QStringList{"didFail 30001 Your robot is not connected."});
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_TRUE(controllers.made.empty());

    // Nor while a program starts.
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("first()"));
    screen.reports.clear();
    robot().runProgram(QStringLiteral("second()"));
    EXPECT_EQ(screen.reports, QStringList{"didFail 30001 Your robot is not connected."});
    EXPECT_EQ(state(), RobotState::programStarting);
    EXPECT_EQ(controllers.made.size(), 1u);
}

// Start, load, stop: each step reported, the runtime told when it executes, sensors streamed
// while it does; the stop ends in ready inside the stop call, with a fresh idle runtime.
TEST_F(Programs, ARunFromItsStartToItsStop) {
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("go()"));
    EXPECT_EQ(state(), RobotState::programStarting);
    EXPECT_EQ(screen.reports, QStringList{"willStart"});
    ASSERT_EQ(controllers.made.size(), 1u);
    FakeProgramController& run = runtime();
    EXPECT_EQ(run.robot, zuno.wrapper);
    EXPECT_EQ(run.calls, QStringList{"startProgram go()"});
    EXPECT_EQ(zuno.sent(), wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.onProgramStart(); }));

    robot().jsControllerDidStartProgram(&run);
    EXPECT_EQ(state(), RobotState::programExecuting);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didStart"}));
    EXPECT_EQ(run.calls.last(), "setProgramExecuting 1");
    EXPECT_TRUE(robot().isProgramExecuting());
    EXPECT_FALSE(zuno.sent().empty());  // streaming

    robot().stopProgram();
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didStart", "willStop", "didStop"}));
    EXPECT_EQ(run.calls.mid(2), (QStringList{"setProgramExecuting 0", "stopProgram"}));
    ASSERT_EQ(controllers.made.size(), 2u);
    EXPECT_EQ(robot().jsController(), controllers.made[1].get());
    EXPECT_EQ(controllers.made[1]->robot, zuno.wrapper);
    queue.runUntilIdle();
    EXPECT_EQ(controllers.made[0].use_count(), 1) << "the stopped runtime goes a turn after its report";
}

TEST_F(Programs, ErrorsOfTheProgramCarryTheirPosition) {
    // While it starts: the start fails.
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("go("));
    robot().jsControllerDidReceiveProgramError(&runtime(), QStringLiteral("SyntaxError"), 30000, 2, 5);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didFail 30000 SyntaxError", "willStop", "didStop"}));
    ASSERT_EQ(screen.errors.size(), 1u);
    EXPECT_EQ(screen.errors[0].domain(), "RobotManager");
    EXPECT_EQ(screen.errors[0].userInfo().value("ProgramError_LineNumber").toLongLong(), 2);
    EXPECT_EQ(screen.errors[0].userInfo().value("ProgramError_ColumnNumber").toLongLong(), 5);

    // While it executes: a runtime error.
    screen.reports.clear();
    screen.errors.clear();
    robot().runProgram(QStringLiteral("go()"));
    robot().jsControllerDidStartProgram(&runtime());
    robot().jsControllerDidReceiveProgramError(&runtime(), QStringLiteral("boom"), 30000, 3, -1);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didStart", "runtimeError 30000 boom", "willStop", "didStop"}));
    ASSERT_EQ(screen.errors.size(), 1u);
    EXPECT_EQ(screen.errors[0].userInfo().value("ProgramError_LineNumber").toLongLong(), 3);
    EXPECT_EQ(screen.errors[0].userInfo().value("ProgramError_ColumnNumber").toLongLong(), -1);

    // In ready (the idle runtime's): nothing changes.
    screen.reports.clear();
    robot().jsControllerDidReceiveProgramError(&runtime(), QStringLiteral("late"), 30000, 1, 1);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(screen.reports.isEmpty());
}

TEST_F(Programs, TheProgramsExitAndAStopWhileStartingEndTheRunQuietly) {
    executing();
    robot().jsControllerDoStopProgram(&runtime());
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen.reports, (QStringList{"willStop", "didStop"}));

    screen.reports.clear();
    robot().runProgram(QStringLiteral("go()"));
    robot().stopProgram();
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "willStop", "didStop"}));

    // Nothing to stop in ready.
    screen.reports.clear();
    robot().stopProgram();
    EXPECT_TRUE(screen.reports.isEmpty());
}

// The robot lost while its program runs: the error, then the stop, and no robot.
TEST_F(Programs, ALostRobotEndsTheRun) {
    executing();
    robot().didDisconnectFromRobot(zuno.wrapper);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(screen.reports, (QStringList{"runtimeError 30001 Your robot is not connected.", "willStop", "didStop"}));
    EXPECT_EQ(controllers.made[0]->stops, 1);
    EXPECT_FALSE(robot().robot());
    queue.runUntilIdle();  // the robot's stop after executing finds no robot

    // Lost while it starts: the start fails.
    renewManager();
    robot().setProgramDelegate(&screen);
    screen.reports.clear();
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-2", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("go()"));
    robot().didDisconnectFromRobot(zuno.wrapper);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(screen.reports, (QStringList{"willStart", "didFail 30001 Your robot is not connected.", "willStop", "didStop"}));
}

// The rover's heading goes back to 0 before the robot is given back (the sensors' end follows).
TEST_F(Programs, StoppingPutsTheRobotBack) {
    const auto afterRun = [](KuldarQuevToy& w) {
        w.onProgramStart();
        w.startSensors();
    };
    const auto begins = [](const Sent& sent, const Sent& prefix) {
        return sent.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), sent.begin());
    };
    auto qvx = readyRobot<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX, RobotTypeQVX);
    robot().runProgram(QStringLiteral("go()"));
    robot().jsControllerDidStartProgram(&runtime());
    queue.runUntilIdle();
    qvx.sent();
    robot().stopProgram();
    const Sent rover = qvx.sent();  // before the twin's queue runs the stop after executing
    EXPECT_TRUE(begins(rover, wrapperSends<KDRKuldarQVXToy>(KDRToyTypeQVX,
                                                            [](KuldarQuevToy& w) {
                                                                w.resetHeading();
                                                                w.onProgramStop();
                                                            },
                                                            afterRun)));

    renewManager();
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("go()"));
    robot().jsControllerDidStartProgram(&runtime());
    queue.runUntilIdle();
    zuno.sent();
    robot().stopProgram();
    const Sent ball = zuno.sent();
    EXPECT_TRUE(begins(ball, wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno, [](KuldarQuevToy& w) { w.onProgramStop(); }, afterRun)));
}

// Stopped by the screen or by its own error, a run stops the robot once: programStopping does it
// on its way out, and leaving programExecuting for it adds no second stop a turn later.
TEST_F(Programs, AStoppedRunStopsTheRobotOnce) {
    const std::function<void()> stops[] = {
        [this] { robot().stopProgram(); },
        [this] { robot().jsControllerDidReceiveProgramError(&runtime(), QStringLiteral("boom"), 30000, 1, 1); },
    };
    const auto afterRun = [](KuldarQuevToy& w) {
        w.onProgramStart();
        w.startSensors();
    };
    const Sent once = wrapperSends<KDRKuldarZunoToy>(KDRToyTypeZuno,
                                                     [](KuldarQuevToy& w) {
                                                         w.onProgramStop();
                                                         w.stopSensors();
                                                     },
                                                     afterRun);
    for (const auto& stop : stops) {
        renewManager();
        robot().setProgramDelegate(&screen);
        executing();
        queue.runUntilIdle();
        zuno.sent();
        stop();
        queue.runUntilIdle();
        EXPECT_EQ(state(), RobotState::ready);
        EXPECT_EQ(zuno.sent(), once);
    }
}

// Notices reach the program only while it executes and has raised no exception; sensor packets
// and the ends of drives in every state.
TEST_F(Programs, TheRobotsNoticesReachTheExecutingProgram) {
    const auto notices = [this] {
        robot().collisionNoticed();
        robot().gyroMaxNoticed();
        robot().playAnimationCompleteNoticed();
        robot().infraredMessageNoticed(5);
        robot().matrixTextScrollingNoticed();
        robot().magnetometerNorthYawNoticed(90);
        robot().firstGenerationBatteryNoticed(1);  // charging
        robot().chargerStateNoticed(1, std::nullopt);  // not charging
    };
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    notices();
    EXPECT_TRUE(controllers.made.empty());

    robot().runProgram(QStringLiteral("go()"));
    robot().jsControllerDidStartProgram(&runtime());
    FakeProgramController& run = runtime();
    run.calls.clear();
    notices();
    EXPECT_EQ(run.calls, (QStringList{"collision", "gyroMax", "animationComplete", "irMessage 5", "matrixText",
                                      "magnetometer 90", "charging 1", "charging 0"}));

    // Through the robot's own notice.
    run.calls.clear();
    zuno.answer(kSensorDevice, kGyroMaxNotify, {0x01});
    EXPECT_EQ(run.calls, QStringList{"gyroMax"});

    run.calls.clear();
    run.exceptioned = true;
    notices();
    zuno.answer(kSensorDevice, kGyroMaxNotify, {0x01});
    EXPECT_TRUE(run.calls.isEmpty());

    // Packets and drive ends do not wait for anything.
    robot().sensorDataReceived({});
    robot().driveToDistanceComplete();
    robot().rollForTimeComplete();
    EXPECT_EQ(run.calls, (QStringList{"sensorData 0", "driveToDistance", "rollForTime"}));
}

TEST_F(Programs, APacketWithoutARuntimeMakesTheIdleOne) {
    robot().sensorDataReceived({});
    ASSERT_EQ(controllers.made.size(), 1u);
    EXPECT_FALSE(controllers.last().robot);
    EXPECT_EQ(controllers.last().calls, QStringList{"sensorData 0"});
    robot().sensorDataReceived({});
    EXPECT_EQ(controllers.made.size(), 1u);
}

TEST_F(Programs, AnimationLimits) {
    struct Row {
        std::vector<int> frames;
        const char* message;
    };
    const Row rows[] = {
        {{600, 600}, "You have reached KEST's max of 1000 total frames per program.\n\nPlease remove frames to continue."},
        {{601}, "You have reached KEST's max of 600 frames per animation.\n\nPlease remove frames to continue."},
        {{601, 500},
         "You have reached KEST's max of 600 frames per animation and 1000 total frames per program.\n\nPlease remove "
         "frames to continue."},
        {{600, 400}, nullptr},
        {{}, nullptr},
    };
    for (const Row& row : rows) {
        QJsonArray animations;
        for (const int frames : row.frames) animations.append(animationOf(frames));
        const std::optional<QString> message = RobotManager::errorMessageForAnimations(animations, 600, 1000);
        EXPECT_EQ(message.value_or(QString()), QString::fromUtf8(row.message ? row.message : ""));
    }
    EXPECT_EQ(RobotManager::totalFramesCountForAnimations(QJsonArray{animationOf(3), animationOf(4)}), 7u);
}

// A screen's animation, in ready only: over the limits refused; within them saved, then played.
TEST_F(Programs, PlayingAnAnimationSavesItFirst) {
    robot().playLedMatrixAnimation(animationOf(2));
    EXPECT_TRUE(screen.reports.isEmpty());

    auto kest = readyRobot<KDRKuldarKestToy>("KS-1", KDRToyTypeKest, RobotTypeKest);
    robot().playLedMatrixAnimation(animationOf(601));
    EXPECT_EQ(screen.reports, QStringList{"didFail 30004 You have reached KEST's max of 600 frames per animation.\n\nPlease "
                                          "remove frames to continue."});
    EXPECT_TRUE(kest.sent().empty());

    screen.reports.clear();
    robot().playLedMatrixAnimation(animationOf(2));
    EXPECT_EQ(screen.reports, QStringList{"loading 2"});
    EXPECT_FALSE(kest.sent().empty());

    robot().animationSetSaved(std::nullopt);
    EXPECT_EQ(screen.reports.last(), "saved 1");
    EXPECT_EQ(kest.sent(), wrapperSends<KDRKuldarKestToy>(KDRToyTypeKest, [](KuldarQuevToy& w) { w.playLedMatrixAnimation(0, true); }));
}

TEST_F(Programs, SavingReports) {
    zuno = readyRobot<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno, RobotTypeZuno);
    robot().runProgram(QStringLiteral("go()"));
    FakeProgramController& run = runtime();
    screen.reports.clear();

    // While the program starts: the count, each frame past the Kest's aim animation, the end.
    robot().jsControllerDidStartLoadingMatrixAnimations(&run, 12);
    robot().setKestAimAnimation(QJsonArray{animationOf(10)});
    robot().animationFrameSaved(5, std::nullopt);
    robot().animationFrameSaved(12, std::nullopt);
    robot().animationFrameSaved(13, KDRError{"com.kuldar.sdk", 6, "failed"});
    robot().animationSetSaved(std::nullopt);
    EXPECT_EQ(screen.reports, (QStringList{"loading 12", "frame 0", "frame 2", "saved 0"}));
    EXPECT_EQ(run.calls.last(), "matrixAnimationsSaved");

    robot().setKestAimAnimation({});
    screen.reports.clear();
    robot().animationFrameSaved(5, std::nullopt);
    robot().animationSetSaved(KDRError{"com.kuldar.sdk", 6, "failed"});
    EXPECT_EQ(screen.reports, (QStringList{"frame 5", "notSaved 0"}));
    EXPECT_EQ(run.calls.last(), "error 6 Failed to save LED matrix animations");

    // Only while starting does the count reach the screen.
    robot().jsControllerDidStartProgram(&run);
    screen.reports.clear();
    robot().jsControllerDidStartLoadingMatrixAnimations(&run, 3);
    robot().animationFrameSaved(1, std::nullopt);
    EXPECT_TRUE(screen.reports.isEmpty());
}

}  // namespace
