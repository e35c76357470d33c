// From a chosen model to a ready robot over the real toy box, link core and simulated robots, and
// each way the road can fail.
#include "tests/app/robot/RobotRoadRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/robot/model/RobotType.h"

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using RobotRoad = RobotRoadRig;

}  // namespace

TEST_F(RobotRoad, AFirstGenerationRobotBecomesReady) {
    const auto tx4 = addRobot(KDRToyTypeTX4);
    choose(*tx4, RobotTypeTX4);
    pass(20s);
    EXPECT_EQ(state(), RobotState::ready);
    for (const auto& line : log) qDebug() << line;
}

TEST_F(RobotRoad, DebugEachModel) {
    QLoggingCategory::setFilterRules(QStringLiteral("kuldar.robot.info=true"));
    const std::pair<int, int> models[] = {{KDRToyTypeTX4, RobotTypeTX4}, {KDRToyTypeZuno, RobotTypeZuno}, {KDRToyTypeKest, RobotTypeKest}, {KDRToyTypeQVX, RobotTypeQVX}, {KDRToyTypeTX5D, RobotTypeTX5D}, {KDRToyTypeM4K4, RobotTypeM4K4}, {KDRToyTypeM4P7, RobotTypeM4P7}, {KDRToyTypeRuxel, RobotTypeRuxel}, {KDRToyTypeTROVPlus, RobotTypeTROVPlus}};
    for (auto [toyType, robotType] : models) {
        const auto sim = addRobot(toyType);
        choose(*sim, robotType);
        for (int i = 0; i < 200 && state() != RobotState::ready; ++i) pass(100ms);
        qDebug() << "MODEL" << robotType << state() << rig.core.queue.now().time_since_epoch().count() / 1000000;
        qDebug() << "  battery" << robot().robotBattery() << "stats" << robot().robotStatsId() << "rev" << robot().robotBoardRevision() << robot().robotManufacturingDate().value_or("none") << robot().robotMainAppVersion() << robot().robotSecondaryAppVersion();
        pass(1s);
        qDebug() << "  after" << robot().robotBoardRevision() << robot().robotManufacturingDate().value_or("none");
        for (const auto& c : sim->receivedCommands()) {
            const auto a = sim->responder().answer(c);
            if (!a || a->code != 0) qDebug() << "   unanswered" << c.deviceId << c.commandId << (a ? int(a->code) : -1) << c.data.size();
        }
        robot().disconnectFromRobot();
        pass(5s);
        qDebug() << "  disconnected:" << state();
        log.clear();
    }
}
