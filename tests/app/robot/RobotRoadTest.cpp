// From a chosen model to a ready robot over the real toy box, link core and simulated robots, and
// each way the road can fail.
#include "tests/app/robot/RobotRoadRig.h"

#include "app/robot/ChosenRobotConnector.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "link/platform/sim/SimCommand.h"

#include <algorithm>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using RobotRoad = RobotRoadRig;

// Whether the robot took the command (device, command), and from which processor.
bool received(const SimRobot& robot, uint8_t device, uint8_t command, uint8_t processor = SimRobot::kPrimary) {
    const auto& all = robot.receivedCommands();
    return std::any_of(all.begin(), all.end(), [&](const SimCommand& one) {
        return one.deviceId == device && one.commandId == command && one.processor == processor;
    });
}

int eventsNamed(const RecordingAnalyticsClient& client, const QString& name) {
    return static_cast<int>(std::count_if(client.events.begin(), client.events.end(),
                                          [&](const auto& event) { return event.name == name; }));
}

const QStringList kRoadNotifications{RobotConnectionFailedNotification, RobotManagerRobotChangedNotification,
                                     RobotFoundNotification, BluetoothStateChangedNotification};

}  // namespace

// The first generation is validated by its version record and asked its power state; the
// two-processor Kest answers its main version from both processors.
TEST_F(RobotRoad, AFirstGenerationAndATwoProcessorRobotBecomeReady) {
    NotificationCounter heard(kRoadNotifications);
    const auto tx4 = addRobot(KDRToyTypeTX4);
    choose(*tx4, RobotTypeTX4);
    pass(3s);
    ASSERT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(received(*tx4, 0x00, 2));   // version record
    EXPECT_TRUE(received(*tx4, 0x00, 33));  // battery notices on
    EXPECT_TRUE(received(*tx4, 0x00, 32));  // power state
    EXPECT_TRUE(received(*tx4, 0x02, 53));  // persistent options
    EXPECT_EQ(robot().robotType(), RobotTypeTX4);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(tx4->name()));
    EXPECT_EQ(robot().robotModelNumber(), KDRToyTypeTX4);
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
    EXPECT_EQ(robot().robotBattery(), RobotBatteryStateFull);
    EXPECT_EQ(lines(log), "popup connecting TX-4 @connecting\npopup success TX-4 @ready");
    EXPECT_EQ(eventsNamed(client, "connect robot succeeded"), 1);
    EXPECT_EQ(heard.counts[RobotManagerRobotChangedNotification], 1);
    EXPECT_EQ(accounts.settings()->latestRobotConnected(), RobotTypeTX4);

    // Sent to sleep, it answers and is put away.
    robot().disconnectFromRobot();
    pass(2s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_FALSE(robot().robot());
    EXPECT_EQ(heard.counts[RobotManagerRobotChangedNotification], 2);

    log.clear();
    const auto kest = addRobot(KDRToyTypeKest);
    kest->setMainAppVersion({2, 1, 7}, SimModel::kPrimaryProcessor);
    kest->setMainAppVersion({3, 0, 1}, SimModel::kSecondaryProcessor);
    choose(*kest, RobotTypeKest);
    pass(3s);
    ASSERT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(received(*kest, 0x1D, 13));  // pending update flags
    EXPECT_TRUE(received(*kest, 0x11, 0, SimModel::kPrimaryProcessor));
    EXPECT_TRUE(received(*kest, 0x11, 0, SimModel::kSecondaryProcessor));
    EXPECT_EQ(robot().robotMainAppVersion(), "2.1.7");
    EXPECT_EQ(robot().robotSecondaryAppVersion(), "3.0.1");
    EXPECT_EQ(robot().robotStatsId(), 0x1000 + KDRToyTypeKest);
    EXPECT_EQ(robot().robotBoardRevision(), 1);
    EXPECT_EQ(robot().robotManufacturingDate(), "2019/11/26");
    // The Kest's aim animation went to its first slot.
    EXPECT_FALSE(robot().kestAimAnimation().isEmpty());
    EXPECT_EQ(lines(log), "popup connecting Kuldar KEST @connecting\npopup success Kuldar KEST @ready");
}

// Every model the application drives, the classic ball robot without a list, reaches ready
// through its answers (well before the query watchdog) and is let go of again.
TEST_F(RobotRoad, EveryModelReachesReadyAndIsLetGoOf) {
    const std::pair<int32_t, int> models[] = {
        {KDRToyTypeQVX, RobotTypeQVX},     {KDRToyTypeKest, RobotTypeKest},   {KDRToyTypeZuno, RobotTypeZuno},
        {KDRToyTypeTX5D, RobotTypeTX5D},   {KDRToyTypeM4K4, RobotTypeM4K4},   {KDRToyTypeM4P7, RobotTypeM4P7},
        {KDRToyTypeTX4, RobotTypeTX4},     {KDRToyTypeRuxel, RobotTypeRuxel}, {KDRToyTypeTROVPlus, RobotTypeTROVPlus},
        {KDRToyTypeKuldar, RobotTypeKuldar},
    };
    for (const auto& [toyType, robotType] : models) {
        SCOPED_TRACE(robotType);
        const auto simulated = addRobot(toyType);
        if (robotType == RobotTypeKuldar) {
            robot().scanForRobotsOfType(robotType);
            EXPECT_EQ(state(), RobotState::connecting);
        } else {
            choose(*simulated, robotType);
        }
        pass(5s);
        EXPECT_EQ(state(), RobotState::ready);
        EXPECT_EQ(robot().robotType(), robotType);
        EXPECT_GE(robot().robotBattery(), RobotBatteryStateHigh);
        robot().disconnectFromRobot();
        pass(3s);
        EXPECT_EQ(state(), RobotState::disconnected);
        rig.core.world->removeRobot(*simulated);
        pass(1s);
    }
}

// A robot that refuses every connection is tried three times, then the user is told once.
TEST_F(RobotRoad, ARefusedConnectionIsTriedThreeTimes) {
    NotificationCounter heard(kRoadNotifications);
    const auto zuno = addRobot(KDRToyTypeZuno);
    zuno->faults().refuseConnection = true;
    choose(*zuno, RobotTypeZuno);
    pass(40s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(lines(log), "popup connecting Kuldar Zuno @connecting\npopup connecting Kuldar Zuno @connecting\n"
                          "popup connecting Kuldar Zuno @connecting\npopup failure " + zuno->name() +
                              " Kuldar Zuno @disconnected");
    EXPECT_EQ(eventsNamed(client, "connect robot failed"), 1);
    // One from discovery for each failure the toy layer reported, one from the manager at the end.
    EXPECT_EQ(heard.counts[RobotConnectionFailedNotification], 3 + 1);
    EXPECT_EQ(robot().connectionAttemptCount(), 0);
}

// Without its version record the robot hangs in validating: the watchdog gives up after 10 s,
// and the attempts are counted across the retries from validating.
TEST_F(RobotRoad, ARobotThatNeverGivesItsVersionIsTriedThreeTimes) {
    const auto tx4 = addRobot(KDRToyTypeTX4);
    tx4->responder().add(0x00, 2, [](const SimCommand&) { return std::optional<SimAnswer>(); });
    choose(*tx4, RobotTypeTX4);
    pass(5s);
    EXPECT_EQ(state(), RobotState::validating);
    EXPECT_EQ(robot().connectionAttemptCount(), 1);
    pass(12s);
    EXPECT_EQ(state(), RobotState::validating);
    EXPECT_EQ(robot().connectionAttemptCount(), 2);
    pass(40s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_EQ(eventsNamed(client, "connect robot failed"), 1);
    EXPECT_EQ(log.filter("popup failure").size(), 1) << lines(log);
    EXPECT_EQ(log.filter("popup connecting").size(), 3);
    EXPECT_FALSE(robot().robot());
}

// Any error answer in validation ends the connection at once: the robot is put to sleep and
// put away.
TEST_F(RobotRoad, AnErrorAnswerInValidationDisconnects) {
    const auto zuno = addRobot(KDRToyTypeZuno);
    zuno->responder().add(0x1D, 13, [](const SimCommand&) { return SimAnswer{SimAnswer::kCommandFailed, {}, {}}; });
    choose(*zuno, RobotTypeZuno);
    pass(5s);
    EXPECT_EQ(state(), RobotState::disconnected);
    EXPECT_TRUE(received(*zuno, 0x13, 1));  // sleep
    EXPECT_EQ(log.filter("toast").size(), 1);
    EXPECT_EQ(eventsNamed(client, "connect robot succeeded"), 0);
}

// Model number 2 is the first robot of the family, which the application does not drive.
TEST_F(RobotRoad, ModelNumberTwoIsNotSupported) {
    const auto tx4 = addRobot(KDRToyTypeTX4);
    tx4->responder().add(0x00, 2, [](const SimCommand&) {
        return std::optional<SimAnswer>(SimAnswer{SimAnswer::kSuccess, {0x02, 0x02, 0x00, 0x01, 0x00, 0x11, 0x00, 0x00}, {}});
    });
    choose(*tx4, RobotTypeTX4);
    pass(5s);
    EXPECT_EQ(state(), RobotState::notSupported);
    EXPECT_EQ(robot().robotModelNumber(), 2);
    EXPECT_EQ(log.filter("popup alert").size(), 1);
    EXPECT_TRUE(log.filter("popup alert").first().startsWith(
        "popup alert Unsupported Kuldar: Kuldar 1.0 is not supported. Please disconnect it in your Bluetooth Settings."));
    ASSERT_FALSE(client.events.empty()) << lines(log);
    EXPECT_EQ(client.events.back().name, "Error");
    EXPECT_EQ(client.events.back().properties.value("type"), "invalid model number: 2");
    // It stays there until it goes.
    pass(30s);
    EXPECT_EQ(state(), RobotState::notSupported);
}

// The adapter switched off while scanning stops the toy box's scan; switched on, the scan goes on
// with the same filter, and screens hear of both.
TEST_F(RobotRoad, TheAdapterOffAndOnWhileScanning) {
    NotificationCounter heard(kRoadNotifications);
    const auto zuno = addRobot(KDRToyTypeZuno);
    EXPECT_TRUE(robot().isBluetoothEnabled());
    robot().scanForRobotsOfType(RobotTypeZuno);
    pass(2s);
    EXPECT_GT(heard.counts[RobotFoundNotification], 0);
    EXPECT_EQ(heard.lastFoundName(), QString::fromStdString(zuno->name()));

    rig.core.world->setAdapterPowered(false);
    pass(1s);
    EXPECT_EQ(heard.counts[BluetoothStateChangedNotification], 1);
    EXPECT_FALSE(robot().isBluetoothEnabled());
    EXPECT_TRUE(robot().supportsBLE());
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateScanning);
    heard.counts[RobotFoundNotification] = 0;
    pass(3s);
    EXPECT_EQ(heard.counts[RobotFoundNotification], 0);

    rig.core.world->setAdapterPowered(true);
    pass(3s);
    EXPECT_EQ(heard.counts[BluetoothStateChangedNotification], 2);
    EXPECT_TRUE(robot().isBluetoothEnabled());
    EXPECT_GT(heard.counts[RobotFoundNotification], 0);
    robot().connectToRobot(QString::fromStdString(zuno->name()));
    pass(3s);
    EXPECT_EQ(state(), RobotState::ready);
}

// The command line's choice of a model: the first robot of it that turns up is connected, once.
TEST_F(RobotRoad, TheFirstRobotOfAChosenModelIsConnected) {
    const std::pair<QString, int> words[] = {{"8", RobotTypeZuno}, {"zu", RobotTypeZuno}, {"ZUNO", RobotTypeZuno},
                                             {"nx", RobotTypeQVX},  {"1", RobotTypeKuldar}, {"0", 0},
                                             {"11", 0},             {"Robot", 0},           {"", 0},
                                             {"KS-F00D-OLD", RobotTypeKest}, {"kuldar-F007-OLD", RobotTypeKuldar},
                                             {"KS-", 0},            {"XX-0001", 0}};
    for (const auto& [word, type] : words) EXPECT_EQ(ChosenRobotConnector::robotTypeNamed(word), type) << word.toStdString();
    EXPECT_EQ(ChosenRobotConnector::robotNameIn("KS-F00D-OLD"), "KS-F00D-OLD");
    EXPECT_EQ(ChosenRobotConnector::robotNameIn("KS"), "");
    EXPECT_EQ(ChosenRobotConnector::robotNameIn("9"), "");

    addRobot(KDRToyTypeZuno);
    addRobot(KDRToyTypeZuno);
    ChosenRobotConnector connector(robot(), RobotTypeZuno);
    pass(5s);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(log.filter("popup connecting").size(), 1);
}

// Chosen by its name, that robot is connected, not the first of its model.
TEST_F(RobotRoad, TheRobotOfAChosenNameIsConnected) {
    addRobot(KDRToyTypeZuno);
    const auto second = addRobot(KDRToyTypeZuno);
    ChosenRobotConnector connector(robot(), RobotTypeZuno, QString::fromStdString(second->name()));
    pass(5s);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(second->name()));
}

// A firmware check that fails or never answers ends the attempt as a failed connection within
// 30 s: the failure popup and its analytics once, no retry, the robot let go of.
TEST_F(RobotRoad, AFirmwareCheckThatFailsOrNeverAnswersEndsTheConnection) {
    auto check = std::make_unique<FakeFirmwareManager>();
    FakeFirmwareManager& firmware = *check;
    firmwareCheck = std::move(check);
    const auto tx4 = addRobot(KDRToyTypeTX4);
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "never answers");
        client.events.clear();
        log.clear();
        choose(*tx4, RobotTypeTX4);
        pass(5s);
        ASSERT_EQ(state(), RobotState::firmwareUpdateCheck);
        if (fails) firmware.fail();
        else pass(28s);
        pass(2s);
        EXPECT_EQ(state(), RobotState::disconnected);
        EXPECT_EQ(eventsNamed(client, "connect robot failed"), 1);
        EXPECT_EQ(log.filter("popup failure").size(), 1) << lines(log);
        EXPECT_EQ(log.filter("popup connecting").size(), 1) << lines(log);
        EXPECT_FALSE(robot().robot());
        pass(40s);
        EXPECT_EQ(state(), RobotState::disconnected);
        EXPECT_EQ(log.filter("popup connecting").size(), 1) << lines(log);
        EXPECT_FALSE(tx4->isLinked());
    }
}
