// The robot manager over the toy box of the real link core and the simulated robots: its states'
// requests reach the toy box, which finds, readies and puts away a simulated robot.
#include "app/account/AccountManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/UserDefaults.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/ToyBoxRobotDiscovery.h"
#include "app/robot/model/RobotType.h"
#include "tests/app/robot/RobotManagerRig.h"
#include "tests/sdk/toybox/ToyBoxRig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

bool heard(const std::vector<std::string>& events, const std::string& prefix) {
    return std::any_of(events.begin(), events.end(), [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
}

}  // namespace

TEST(RobotManagerOverTheToyBox, ScansConnectsAndGivesUpOnASimulatedRobot) {
    QLoggingCategory::setFilterRules(QStringLiteral("kuldar.robot.info=false"));
    kdr::test::ToyBoxRig rig{KDRToyModelFactory::standard()};
    const std::shared_ptr<SimRobot> robot = rig.core.world->addRobot(KDRToyTypeTX4);
    rig.core.queue.runUntilIdle();
    const std::string name = robot->name();

    QTemporaryDir folder;
    UserDefaults defaults(folder.filePath("defaults.conf"));
    AccountManager accounts(defaults);
    accounts.settings()->setRobotType(RobotTypeTX4);
    AnalyticsManager analytics(nullptr);
    ToyBoxRobotDiscovery discovery(*rig.box);
    test::CallLog log;
    test::RecordingRobotManager manager({discovery, accounts, analytics, std::make_unique<test::FakeFirmwareManager>()}, log);

    // Scanning looks for the chosen model's prefix.
    ASSERT_TRUE(manager.fireStateMachineEvent(RobotEvent::onStartScanning));
    rig.core.queue.advance(2s);
    EXPECT_TRUE(heard(rig.listener->take(), "found " + name));

    // Choosing it stops the scan and readies it by name.
    ASSERT_TRUE(manager.fireStateMachineEvent(RobotEvent::onToySelected, QVariantMap{{RobotManager::nameKey, QString::fromStdString(name)}}));
    rig.core.queue.advance(10s);
    EXPECT_EQ(rig.listener->take(), std::vector<std::string>{"ready " + name});

    // Validating, it does not answer in time: discovery puts it away.
    ASSERT_TRUE(manager.fireStateMachineEvent(RobotEvent::onToyReady));
    manager.setRobotName(QString::fromStdString(name));
    rig.core.queue.advance(10s);
    rig.core.queue.advance(2s);
    EXPECT_EQ(rig.listener->take(), std::vector<std::string>{"put away " + name});
    EXPECT_EQ(manager.robotStateMachine().currentState(), RobotState::validating);
}
