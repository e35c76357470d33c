// Every simulated model that has sensors streams them to a running program as the real one
// would: a Text program that rolls, run on each model through the robot manager, the toy box, the
// link core and the program runtime, leaves location samples (and the robot's other kinds) in
// the sensor store under its run, where the "Sensor Data" screen and the CSV export find them.
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"

#include <algorithm>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class SensorStreamingRoad : public ProgramRoadRig {
protected:
    ~SensorStreamingRoad() override { RobotSensorData::setActiveProgramId(std::nullopt); }

    void connect(const SimRobot& simulated, int robotType) {
        if (robotType == RobotTypeKuldar) robot().scanForRobotsOfType(robotType);  // connected as it is found
        else choose(simulated, robotType);
        pass(5s);
    }
    // The kinds of the program's first run in the store, once the position samples are in.
    static std::vector<const RobotSensorDataClass*> firstRunKinds() {
        return RobotSensorData::sensorDataTypesForRun(0);
    }
    static bool hasLocation(const std::vector<const RobotSensorDataClass*>& kinds) {
        return std::find(kinds.begin(), kinds.end(), &RobotPositionData::dataClass()) != kinds.end();
    }

    RecordingProgramDelegate screen;
};

TEST_F(SensorStreamingRoad, AProgramOnEveryModelWithSensorsLeavesItsSamplesInTheStore) {
    const std::pair<int32_t, int> models[] = {
        {KDRToyTypeZuno, RobotTypeZuno}, {KDRToyTypeKest, RobotTypeKest},   {KDRToyTypeQVX, RobotTypeQVX},
        {KDRToyTypeTX5D, RobotTypeTX5D}, {KDRToyTypeM4K4, RobotTypeM4K4},   {KDRToyTypeM4P7, RobotTypeM4P7},
        {KDRToyTypeTX4, RobotTypeTX4},   {KDRToyTypeRuxel, RobotTypeRuxel}, {KDRToyTypeTROVPlus, RobotTypeTROVPlus},
        {KDRToyTypeKuldar, RobotTypeKuldar},
    };
    for (const auto& [toyType, robotType] : models) {
        SCOPED_TRACE(robotType);
        const auto simulated = addRobot(toyType);
        connect(*simulated, robotType);
        ASSERT_EQ(state(), RobotState::ready);
        const QString program = QStringLiteral("road-%1").arg(robotType);
        RobotSensorData::setActiveProgramId(program);
        robot().setProgramDelegate(&screen);
        screen.reports.clear();
        robot().runProgram(QStringLiteral("async function startProgram() {\n  await roll(0, 60, 1);\n}\n"));
        waitFor([&] { return screen.reports.contains(QStringLiteral("didStop")); });
        EXPECT_EQ(screen.reports, (QStringList{"willStart", "didStart", "willStop", "didStop"}));
        // The samples are written off the main thread.
        waitFor([&] { return hasLocation(firstRunKinds()); });
        const std::vector<const RobotSensorDataClass*> kinds = firstRunKinds();
        EXPECT_TRUE(hasLocation(kinds)) << "the location chart and getLocation() have their samples";
        EXPECT_GE(kinds.size(), 2u) << "the robot's other sensors are recorded too";

        robot().setProgramDelegate(nullptr);
        robot().disconnectFromRobot();
        pass(3s);
        rig.core.world->removeRobot(*simulated);
        pass(1s);
    }
}

}  // namespace
}  // namespace kuldar::test
