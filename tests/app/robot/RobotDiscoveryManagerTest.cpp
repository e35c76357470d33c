// Robot discovery over the real toy box, link core and simulated robots: its states, the connect
// timer, what it reports to its delegate and to screens, the adapter's state, and the smoothed
// signal strength of the robot lists.
#include "app/platform/NotificationCenter.h"
#include "app/robot/BluetoothCentral.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotDiscoveryManagerDelegate.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "tests/app/robot/ConnectionRig.h"
#include "tests/sdk/toybox/ToyBoxRig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class FakeCentral : public BluetoothCentral {
public:
    State state() const override { return current; }
    Authorization authorization() const override { return allowed; }
    void report(State now) {
        current = now;
        stateReported();
    }

    State current = StatePoweredOn;
    Authorization allowed = AuthorizationAllowedAlways;
};

// Every report as text, "didConnect ZU-0001 8"; answers whether a robot is wanted.
class RecordingDelegate : public RobotDiscoveryManagerDelegate {
public:
    bool shouldConnectToRobotWithName(const QString& name, int type) override {
        note(QStringLiteral("should %1 %2").arg(name).arg(type));
        return wanted;
    }
    void willConnectToRobotWithName(const QString& name, int type) override {
        note(QStringLiteral("willConnect %1 %2").arg(name).arg(type));
    }
    void didConnectToRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) override {
        note(QStringLiteral("didConnect %1 %2").arg(robot->name()).arg(type));
    }
    void willDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) override {
        note("willDisconnect " + robot->name());
    }
    void didDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) override {
        note("didDisconnect " + robot->name());
    }
    void didFailToConnectToRobotWithName(const QString& name, int type) override {
        note(QStringLiteral("didFail %1 %2").arg(name).arg(type));
    }
    void foundCorruptRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) override {
        note(QStringLiteral("corrupt %1 %2").arg(robot->name()).arg(type));
    }
    void driveToDistanceComplete() override {}
    void rollForTimeComplete() override {}
    bool isConnectedRobotKest() const override { return false; }
    QJsonArray kestAimAnimation() const override { return {}; }

    CallLog take() { return std::exchange(calls, {}); }

    bool wanted = true;
    CallLog calls;

private:
    void note(const QString& call) { calls.append(call); }
};

class DiscoveryTest : public testing::Test {
protected:
    DiscoveryTest() {
        QLoggingCategory::setFilterRules(QStringLiteral("kuldar.robot.discovery.info=false"));
        discovery.setDelegate(&delegate);
        rig.core.queue.runUntilIdle();
        rig.transcript();
    }

    std::shared_ptr<SimRobot> addRobot(std::int32_t toyType) {
        auto added = rig.core.world->addRobot(toyType);
        rig.core.queue.runUntilIdle();
        return added;
    }

    // The scans the toy box started and stopped since the last call.
    std::vector<std::string> scans() {
        std::vector<std::string> found;
        for (const auto& entry : rig.transcript())
            if (entry.find("looktoys") != std::string::npos || entry.find("lookfortoys") != std::string::npos)
                found.push_back(entry);
        return found;
    }

    kdr::test::ToyBoxRig rig{KDRToyModelFactory::standard()};
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    AccountManager accounts{defaults};
    FakeCentral central;
    RecordingDelegate delegate;
    RobotDiscoveryManager discovery{*rig.box, central, accounts};
};

}  // namespace

// The strength of the first sighting, then nine tenths of the old and one tenth of the sample,
// rounded with halves away from zero.
TEST(RobotDiscoveryInfo, SmoothsTheSignalStrength) {
    struct Row {
        std::int64_t old;
        std::int64_t sample;
        std::int64_t smoothed;
    };
    for (const Row& row : {Row{-60, -40, -58}, Row{-50, -55, -51}, Row{-60, -61, -60}, Row{-70, -70, -70}}) {
        RobotDiscoveryInfo info(QStringLiteral("ZU-1"), row.old);
        info.updateRssi(row.sample);
        EXPECT_EQ(info.rssi(), row.smoothed) << row.old << " with " << row.sample;
    }
    // Equal by name alone.
    EXPECT_EQ(RobotDiscoveryInfo(QStringLiteral("ZU-1"), -40), RobotDiscoveryInfo(QStringLiteral("ZU-1"), -90));
    EXPECT_NE(RobotDiscoveryInfo(QStringLiteral("ZU-1"), -40), RobotDiscoveryInfo(QStringLiteral("ZU-2"), -40));
    EXPECT_EQ(qHash(RobotDiscoveryInfo(QStringLiteral("ZU-1"), 1)), qHash(RobotDiscoveryInfo(QStringLiteral("ZU-1"), 2)));
    EXPECT_EQ(RobotDiscoveryInfo(QStringLiteral("ZU-1"), -58).description(), "ZU-1 - rssi: -58");
}

TEST(RobotDiscoveryTypes, EveryToyTypeHasARobotType) {
    const std::pair<int, int> table[] = {{1, 3},  {4, 2},  {5, 4},  {6, 6},  {7, 1},   {8, 5},  {9, 8},
                                         {10, 7}, {13, 9}, {15, 10}, {2, 11}, {3, 11}, {11, 11}, {12, 11},
                                         {14, 11}, {16, 11}, {0, 11}, {-1, 11}, {99, 11}};
    for (const auto& [toyType, robotType] : table)
        EXPECT_EQ(RobotDiscoveryManager::robotTypeForType(toyType), robotType) << toyType;
}

// Scanning lists the robots of the model; only idle starts anything; a robot chosen by name is
// wrapped and handed over with its model.
TEST_F(DiscoveryTest, ScansAndConnectsOnlyFromIdle) {
    NotificationCounter heard({RobotFoundNotification});
    const auto zuno = addRobot(KDRToyTypeZuno);
    addRobot(KDRToyTypeKest);
    discovery.startDiscoveryWithType(RobotTypeZuno);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateScanning);
    EXPECT_EQ(discovery.toyFilter(), KDRToyFilter::filterWithTypes({"ZU"}));
    rig.core.queue.advance(2s);
    EXPECT_GT(heard.counts[RobotFoundNotification], 0);
    EXPECT_EQ(heard.lastFoundName(), QString::fromStdString(zuno->name()));

    // Not idle: nothing starts, nobody hears of it.
    discovery.startDiscoveryWithType(RobotTypeKest);
    discovery.connectToRobotWithName(QStringLiteral("KS-0001"));
    EXPECT_EQ(discovery.robotType(), RobotTypeZuno);
    EXPECT_FALSE(discovery.isConnectionTimerRunning());
    EXPECT_TRUE(delegate.take().isEmpty());

    discovery.stopDiscovery();
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);
    EXPECT_FALSE(discovery.toyFilter());
    const QString name = QString::fromStdString(zuno->name());
    discovery.connectToRobotWithName(name);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateConnecting);
    EXPECT_TRUE(discovery.isConnectionTimerRunning());
    rig.core.queue.advance(5s);
    EXPECT_EQ(delegate.take(), (CallLog{"willConnect " + name + " 8", "should " + name + " 8", "didConnect " + name + " 8"}));
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateConnected);
    ASSERT_TRUE(discovery.robot());
    EXPECT_EQ(discovery.robot()->name(), name);
    EXPECT_FALSE(discovery.isConnectionTimerRunning());

    // Connected, a stop leaves the toy box alone.
    scans();
    discovery.stopDiscovery();
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);
    EXPECT_TRUE(scans().empty());

    // A put-away report of another robot changes nothing; the robot's own ends it.
    discovery.toyPutAwayWithName("KS-0001");
    EXPECT_TRUE(discovery.robot());
    discovery.disconnect(true);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StatePuttingAway);
    rig.core.queue.advance(2s);
    EXPECT_EQ(delegate.take(), (CallLog{"willDisconnect " + name, "didDisconnect " + name}));
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);
    EXPECT_FALSE(discovery.robot());
}

// Types without a row start nothing.
TEST_F(DiscoveryTest, OnlyModelsOfTheTableAreLookedFor) {
    for (int type : {0, 11, 12, -3}) {
        discovery.startDiscoveryWithType(type);
        EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle) << type;
    }
    EXPECT_TRUE(scans().empty());
}

// The classic ball robot's discovery connects it as soon as it is found: no list, and the
// delegate hears of the connection first.
TEST_F(DiscoveryTest, TheClassicBallRobotIsConnectedAsFound) {
    NotificationCounter heard({RobotFoundNotification});
    const auto classic = addRobot(KDRToyTypeKuldar);
    discovery.startDiscoveryWithType(RobotTypeKuldar);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateConnecting);
    rig.core.queue.advance(10s);
    EXPECT_EQ(heard.counts[RobotFoundNotification], 0);
    const QString name = QString::fromStdString(classic->name());
    EXPECT_EQ(delegate.take(), (CallLog{"should " + name + " 1", "willConnect " + name + " 1", "didConnect " + name + " 1"}));
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateConnected);

    // Put away gently: the resting light, then at once.
    discovery.disconnect(false);
    rig.core.queue.advance(3s);
    EXPECT_EQ(delegate.take(), (CallLog{"willDisconnect " + name, "didDisconnect " + name}));
}

// Letting a robot go stops discovery on every path. Gently, a robot other than the classic ball
// robot is only sent to sleep and stays wrapped, with nobody told of a disconnect until its answer
// brings the immediate one; immediately, it is put away at once.
TEST_F(DiscoveryTest, DisconnectStopsDiscoveryAndSendsOtherRobotsToSleep) {
    const struct {
        std::int32_t toyType;
        int robotType;
        bool immediately;
    } rows[] = {{KDRToyTypeZuno, RobotTypeZuno, false}, {KDRToyTypeKest, RobotTypeKest, false}, {KDRToyTypeZuno, RobotTypeZuno, true}};
    for (const auto& row : rows) {
        const auto robot = addRobot(row.toyType);
        const QString name = QString::fromStdString(robot->name());
        discovery.connectToRobotWithName(name);
        rig.core.queue.advance(5s);
        ASSERT_EQ(discovery.state(), RobotDiscoveryManager::StateConnected) << row.toyType;
        delegate.take();
        // A scan of the robot lists runs beside the connected robot.
        discovery.stopDiscovery();
        discovery.startDiscoveryWithType(row.robotType);
        scans();

        discovery.disconnect(row.immediately);
        EXPECT_EQ(scans().size(), 1u) << "the scan stops: " << row.toyType;
        EXPECT_FALSE(discovery.toyFilter());
        rig.core.queue.advance(2s);
        if (row.immediately) {
            EXPECT_EQ(delegate.take(), (CallLog{"willDisconnect " + name, "didDisconnect " + name}));
            EXPECT_FALSE(discovery.robot());
            continue;
        }
        EXPECT_FALSE(robot->isAwake()) << "sent to sleep: " << row.toyType;
        EXPECT_TRUE(delegate.take().isEmpty()) << row.toyType;
        ASSERT_TRUE(discovery.robot());
        EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);
        discovery.disconnect(true);
        rig.core.queue.advance(2s);
        EXPECT_EQ(delegate.take(), (CallLog{"willDisconnect " + name, "didDisconnect " + name}));
        EXPECT_FALSE(discovery.robot());
    }
}

// A robot that is not heard of within 10 s is put away by name and reported failed.
TEST_F(DiscoveryTest, TheConnectTimerGivesUpAfterTenSeconds) {
    const auto zuno = addRobot(KDRToyTypeZuno);
    zuno->faults().outOfRange = true;
    const QString name = QString::fromStdString(zuno->name());
    discovery.connectToRobotWithName(name);
    delegate.take();
    rig.core.queue.advance(10s - 1ms);
    EXPECT_TRUE(delegate.take().isEmpty());
    rig.core.queue.advance(1ms);
    EXPECT_EQ(delegate.take(), CallLog{"didFail " + name + " 0"});
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);
    const auto lines = rig.boxLines();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "INFO >> Put toy (name: " + zuno->name() + ") away") != lines.end());
}

// Failures and ready robots count only while the delegate wants the robot; an unwanted robot that
// connected is put away again.
TEST_F(DiscoveryTest, UnwantedRobotsAreNotKept) {
    NotificationCounter heard({RobotConnectionFailedNotification});
    const auto zuno = addRobot(KDRToyTypeZuno);
    const QString name = QString::fromStdString(zuno->name());

    zuno->faults().refuseConnection = true;
    discovery.connectToRobotWithName(name);
    rig.core.queue.advance(5s);
    EXPECT_EQ(delegate.take(), (CallLog{"willConnect " + name + " 0", "should " + name + " 0", "didFail " + name + " 0"}));
    EXPECT_EQ(heard.counts[RobotConnectionFailedNotification], 1);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateIdle);

    delegate.wanted = false;
    discovery.connectToRobotWithName(name);
    rig.core.queue.advance(5s);
    EXPECT_EQ(delegate.take(), (CallLog{"willConnect " + name + " 0", "should " + name + " 0"}));
    EXPECT_EQ(heard.counts[RobotConnectionFailedNotification], 1);

    zuno->faults().refuseConnection = false;
    discovery.stopDiscovery();
    discovery.connectToRobotWithName(name);
    rig.core.queue.advance(5s);
    EXPECT_EQ(delegate.take(), (CallLog{"willConnect " + name + " 0", "should " + name + " 0"}));
    EXPECT_FALSE(discovery.robot());
    EXPECT_FALSE(zuno->isLinked());
}

// The adapter's state: a scan stops while it is off and goes on with the same filter when it is
// back; screens hear of every report; the answers of the three queries.
TEST_F(DiscoveryTest, TheAdaptersStateStopsAndResumesTheScan) {
    NotificationCounter heard({BluetoothStateChangedNotification});
    discovery.startDiscoveryWithType(RobotTypeZuno);
    scans();
    central.report(BluetoothCentral::StatePoweredOff);
    EXPECT_EQ(scans().size(), 1u);
    EXPECT_EQ(discovery.state(), RobotDiscoveryManager::StateScanning);
    central.report(BluetoothCentral::StatePoweredOn);
    EXPECT_EQ(scans().size(), 1u);
    EXPECT_EQ(heard.counts[BluetoothStateChangedNotification], 2);

    struct Row {
        BluetoothCentral::State state;
        bool enabled;
        bool supported;
    };
    for (const Row& row : {Row{BluetoothCentral::StateUnknown, false, true}, Row{BluetoothCentral::StatePoweredOff, false, true},
                           Row{BluetoothCentral::StateUnsupported, true, false}, Row{BluetoothCentral::StatePoweredOn, true, true}}) {
        central.current = row.state;
        EXPECT_EQ(discovery.isBluetoothEnabled(), row.enabled) << row.state;
        EXPECT_EQ(discovery.supportsBLE(), row.supported) << row.state;
    }
    EXPECT_TRUE(discovery.isBluetoothAuthorized());
    central.allowed = BluetoothCentral::AuthorizationDenied;
    EXPECT_FALSE(discovery.isBluetoothAuthorized());
}
