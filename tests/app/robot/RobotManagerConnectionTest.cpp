// Connecting and disconnecting a robot: the operations of the choose-robot screens, the retry
// rule, discovery's reports, sleep, the end of the application and the clean-up of a lost robot.
#include "tests/app/robot/ConnectionRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "sdk/toys/KDRKuldarKestToy.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"

#include <chrono>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using Connection = ConnectionRig;

constexpr uint8_t kPower = 0x13, kSleep = 1, kWake = 13, kWillSleep = 25, kDidSleep = 26;
constexpr uint8_t kApiAndShell = 0x10, kPing = 0;
constexpr uint8_t kFirmware = 0x1D, kPendingFlags = 13;

}  // namespace

// The classic ball robot skips scanning; every type is remembered as the user's choice, also
// where no event can fire.
TEST_F(Connection, ScanningForAModelIsRemembered) {
    robot().scanForRobotsOfType(RobotTypeKuldar);
    EXPECT_EQ(state(), RobotState::connecting);
    EXPECT_EQ(lines(log), "startDiscoveryWithType 1 @connecting");
    robot().stopScanningForRobots();
    EXPECT_EQ(state(), RobotState::disconnected);

    robot().scanForRobotsOfType(RobotTypeZuno);
    EXPECT_EQ(state(), RobotState::scanning);
    EXPECT_EQ(robot().robotConnectionType(), RobotTypeZuno);
    robot().stopScanningForRobots();
    EXPECT_EQ(state(), RobotState::disconnected);

    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    robot().scanForRobotsOfType(RobotTypeKest);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(accounts.settings()->robotType(), RobotTypeKest);
    UserDefaults reread(folder.filePath("defaults.conf"));
    EXPECT_EQ(AccountManager(reread).settings()->robotType(), RobotTypeKest);
}

// A choice by name carries the name; a retry also carries the retry error, which keeps the
// attempts counted when it leaves validating.
TEST_F(Connection, ConnectingCarriesTheNameAndARetryItsError) {
    robot().connectToRobot(QStringLiteral("ZU-1"));
    EXPECT_EQ(lines(log), "connectToRobotWithName ZU-1 @connecting");
    EXPECT_EQ(robot().connectionAttemptCount(), 1);

    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    robot().didConnectToRobot(zuno.wrapper, RobotTypeZuno);
    ASSERT_EQ(state(), RobotState::validating);
    robot().connectToRobot(QStringLiteral("ZU-1"), true);
    EXPECT_EQ(state(), RobotState::connecting);
    EXPECT_EQ(robot().connectionAttemptCount(), 2);

    // Without the retry error, leaving validating starts counting afresh.
    robot().didConnectToRobot(zuno.wrapper, RobotTypeZuno);
    robot().connectToRobot(QStringLiteral("ZU-1"));
    EXPECT_EQ(robot().connectionAttemptCount(), 1);

    // Where the choice cannot be made, nothing happens.
    connectReady(zuno.wrapper, RobotTypeZuno);
    robot().connectToRobot(QStringLiteral("ZU-2"));
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(log.isEmpty());
}

// The first two failures only retry; the third tells the user once, by analytics, notification
// and popup, and leaves the machine disconnected.
TEST_F(Connection, ThreeFailuresAreReportedOnce) {
    NotificationCounter heard({RobotConnectionFailedNotification});
    robot().scanForRobotsOfType(RobotTypeZuno);
    robot().connectToRobot(QStringLiteral("ZU-1"));
    robot().didFailToConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno);
    // The second attempt gets as far as validating before its watchdog gives up.
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    robot().didConnectToRobot(zuno.wrapper, RobotTypeZuno);
    ASSERT_EQ(state(), RobotState::validating);
    robot().didFailToConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno);
    EXPECT_EQ(state(), RobotState::connecting);
    EXPECT_EQ(robot().connectionAttemptCount(), 3);
    EXPECT_EQ(heard.counts[RobotConnectionFailedNotification], 0);
    EXPECT_TRUE(client.events.empty());

    log.clear();
    robot().didFailToConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(robot().connectionAttemptCount(), 0);
    EXPECT_EQ(heard.counts[RobotConnectionFailedNotification], 1);
    ASSERT_EQ(client.events.size(), 1u);
    EXPECT_EQ(client.events[0].name, "connect robot failed");
    EXPECT_EQ(client.events[0].properties.value("robot"), "kuldar zuno");
    EXPECT_EQ(lines(log), "stopDiscovery @disconnected\nstopDiscovery @disconnected\n"
                          "popup failure ZU-1 Kuldar Zuno @disconnected");
    // The robot given up while validating is not kept.
    EXPECT_FALSE(robot().robot());
}

// The connect steps: the robot is kept and heard, the Kest stores its aim animation, the rover is
// woken; a robot that comes back from its update is validated again.
TEST_F(Connection, AConnectedRobotIsKeptHeardAndPrepared) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    EXPECT_FALSE(robot().shouldConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno));
    robot().connectToRobot(QStringLiteral("ZU-1"));
    EXPECT_TRUE(robot().shouldConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno));
    robot().didConnectToRobot(zuno.wrapper, RobotTypeZuno);
    EXPECT_EQ(robot().robot(), zuno.wrapper);
    EXPECT_EQ(robot().robotType(), RobotTypeZuno);
    EXPECT_EQ(robot().robotName(), "ZU-1");
    EXPECT_EQ(firmware->robotType, RobotTypeZuno);
    EXPECT_TRUE(robot().kestAimAnimation().isEmpty());
    EXPECT_FALSE(robot().shouldConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno));
    // Validation asked for the update flags, and the answer is heard.
    EXPECT_TRUE(contains(zuno.sent(), kFirmware, kPendingFlags));
    zuno.answer(kFirmware, kPendingFlags, {0, 0, 0, 1});
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_TRUE(robot().shouldConnectToRobotWithName(QStringLiteral("ZU-1"), RobotTypeZuno));
    robot().didConnectToRobot(zuno.wrapper, RobotTypeZuno);
    EXPECT_EQ(state(), RobotState::validating);

    renew();
    const auto kest = robotOf<KDRKuldarKestToy>("KS-1", KDRToyTypeKest);
    connect(kest.wrapper, RobotTypeKest);
    EXPECT_TRUE(robot().isConnectedRobotKest());
    EXPECT_FALSE(robot().kestAimAnimation().isEmpty());
    EXPECT_TRUE(contains(kest.sent(), 0x1A, 48)) << "the aim animation's frames";

    renew();
    const auto qvx = robotOf<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX);
    connect(qvx.wrapper, RobotTypeQVX);
    EXPECT_TRUE(contains(qvx.sent(), kPower, kWake));
}

TEST_F(Connection, ACorruptRobotGoesStraightToItsUpdate) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    robot().connectToRobot(QStringLiteral("ZU-1"));
    robot().foundCorruptRobot(zuno.wrapper, RobotTypeZuno);
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_EQ(robot().robot(), zuno.wrapper);
    EXPECT_EQ(firmware->robotType, RobotTypeZuno);
    // Asked again during the update, the force is refused and said so.
    const auto refused = robot().forceFirmwareUpdate(false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), RobotManager::RobotNotConnected);
}

// A robot about to sleep is kept awake; one that slept, or answered a sleep, is put away on the
// next turn of the main queue; before it goes it stops its notices and is no longer heard.
TEST_F(Connection, SleepAndTheRobotsLastWords) {
    auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    zuno.sent();
    zuno.answer(kPower, kWillSleep);
    EXPECT_TRUE(contains(zuno.sent(), kApiAndShell, kPing));
    EXPECT_TRUE(log.isEmpty());

    zuno.answer(kPower, kDidSleep);
    EXPECT_TRUE(log.isEmpty());
    queue.runUntilIdle();
    EXPECT_EQ(lines(log), "disconnect 1 @ready");

    log.clear();
    robot().disconnectFromRobot();
    zuno.answer(kPower, kSleep);
    zuno.answer(kPower, kSleep);
    queue.runUntilIdle();
    EXPECT_EQ(lines(log), "disconnect 0 @ready\ndisconnect 1 @ready");

    // Let go of: the notices off, the answers no longer heard.
    robot().willDisconnectFromRobot(zuno.wrapper);
    EXPECT_TRUE(contains(zuno.sent(), kPower, 5));
    log.clear();
    zuno.answer(kPower, kDidSleep);
    queue.runUntilIdle();
    EXPECT_TRUE(log.isEmpty());

    // The application's end lets go of the robot as the user would.
    robot().appWillTerminate();
    EXPECT_EQ(lines(log), "disconnect 0 @ready");
}

// A lost robot is cleaned up once: the popups are told, its fields reset, a running program
// stopped, and screens hear that the robot changed.
TEST_F(Connection, ALostRobotIsCleanedUp) {
    NotificationCounter heard({RobotManagerRobotChangedNotification});
    auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    heard.counts.clear();
    robot().updateBatteryWithState(RobotBatteryStateLow, -1);
    robot().startRobotCalibration();
    robot().macAddressReceived(QStringLiteral("a1b2c3"), std::nullopt);
    robot().fireStateMachineEvent(RobotEvent::onStartProgram);
    const std::shared_ptr<FakeProgramController> controller = controllers.made.back();

    robot().didDisconnectFromRobot(zuno.wrapper);
    EXPECT_EQ(state(), RobotState::disconnected);
    // The runtime's stop report enters disconnected once more, without the robot.
    EXPECT_EQ(lines(log), "popup failure ZU-1 Kuldar Zuno @disconnected\n"
                          "popup toast %@ Disconnected 8 3 @disconnected\n"
                          "stopDiscovery @disconnected\n"
                          "popup hide find my robot @disconnected\n"
                          "stopDiscovery @disconnected");
    EXPECT_FALSE(robot().robot());
    EXPECT_EQ(robot().robotType(), 0);
    EXPECT_EQ(robot().robotBattery(), RobotBatteryStateFull);
    EXPECT_FALSE(robot().robotCalibrating());
    EXPECT_FALSE(robot().pendingCalibration());
    EXPECT_EQ(robot().robotModelNumber(), 255);
    EXPECT_EQ(robot().robotStatsId(), -1);
    EXPECT_EQ(robot().pendingRobotVolume(), -1);
    EXPECT_FALSE(robot().robotMacAddress());
    EXPECT_EQ(robot().robotBoardRevision(), -1);
    EXPECT_FALSE(robot().robotManufacturingDate());
    EXPECT_EQ(controller->stops, 1);
    EXPECT_EQ(firmware->resets, 1);
    EXPECT_EQ(heard.counts[RobotManagerRobotChangedNotification], 1);

    // Entered again without a robot, nothing more is cleaned.
    log.clear();
    robot().didDisconnectFromRobot(zuno.wrapper);
    EXPECT_EQ(lines(log), "stopDiscovery @disconnected");
    EXPECT_EQ(heard.counts[RobotManagerRobotChangedNotification], 1);
}

// The end of the readiness steps: the model is remembered, the success popup shown, and half a
// second after its animation it goes and the find-my-robot popup follows.
TEST_F(Connection, FinishingTheConnectionTellsTheUser) {
    auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connect(zuno.wrapper, RobotTypeZuno);
    robot().fireStateMachineEvent(RobotEvent::onValidated);
    firmware->answer(FirmwareManager::NoUpdate);
    QCoreApplication::processEvents();
    log.clear();
    robot().fireStateMachineEvent(RobotEvent::onQueried);
    EXPECT_EQ(lines(log), "popup success Kuldar Zuno @ready");
    EXPECT_EQ(accounts.settings()->latestRobotConnected(), RobotTypeZuno);

    log.clear();
    ASSERT_TRUE(robot().successCompletion);
    robot().successCompletion();
    queue.advance(499ms);
    EXPECT_TRUE(log.isEmpty());
    queue.advance(1ms);
    EXPECT_EQ(lines(log), "popup dismiss @ready\npopup find my robot @ready");
}

TEST_F(Connection, ForcingAnUpdateWhereItCannotStartIsRefused) {
    auto refused = robot().forceFirmwareUpdate(true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), RobotManager::RobotNotConnected);

    auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    robot().fireStateMachineEvent(RobotEvent::onStartProgram);
    refused = robot().forceFirmwareUpdate(true);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), RobotManager::RobotAlreadyUpdating);
    EXPECT_TRUE(log.isEmpty());

    robot().fireStateMachineEvent(RobotEvent::doStopProgram);
    ASSERT_EQ(state(), RobotState::ready);
    EXPECT_FALSE(robot().forceFirmwareUpdate(true));
    EXPECT_EQ(state(), RobotState::updatingFirmware);
    EXPECT_TRUE(log.contains("popup connecting Kuldar Zuno @updatingFirmware"));
}
