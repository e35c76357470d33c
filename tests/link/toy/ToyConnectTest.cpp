// Robot objects of every toy type connecting to the simulated robots: the link, codec and
// strategy of their type, the log lines of their sequence, and the state they end in.
#include "link/init/InitStrategyClassic.h"
#include "link/init/InitStrategyGX.h"
#include "link/init/InitStrategyKuldarLirk.h"
#include "link/init/InitStrategyKuldarQVX.h"
#include "link/init/InitStrategyKuldarZuno.h"
#include "link/init/InitStrategyM4.h"
#include "link/init/InitStrategyRuxel.h"
#include "link/init/InitStrategyTROV.h"
#include "link/init/InitStrategyTX4.h"
#include "link/init/InitStrategyTX5D.h"
#include "link/init/InitStrategyVTR.h"
#include "link/init/RadioDescriptorGX.h"
#include "link/init/RadioDescriptorKuldarLirk.h"
#include "link/init/RadioDescriptorKuldarQVX.h"
#include "link/init/RadioDescriptorKuldarZuno.h"
#include "link/init/RadioDescriptorM4.h"
#include "link/init/RadioDescriptorRuxel.h"
#include "link/init/RadioDescriptorTROV.h"
#include "link/init/RadioDescriptorTX4.h"
#include "link/init/RadioDescriptorTX5D.h"
#include "link/init/RadioDescriptorVTR.h"
#include "link/toy/BtConnection.h"
#include "link/toy/BtLeConnection.h"
#include "tests/link/toy/ToyRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::ToyRig;
using States = std::vector<int32_t>;

const InitStrategyTable& tableOf(int32_t toyType)
{
    switch (toyType) {
    case 1: return InitStrategyTX4::table();
    case 2: return InitStrategyGX::table();
    case 3: return InitStrategyVTR::table();
    case 4: return InitStrategyRuxel::table();
    case 5: return InitStrategyTROV::table();
    case 6:
    case 10: return InitStrategyM4::table();
    case 7: return InitStrategyClassic::table();
    case 8: return InitStrategyTX5D::table();
    case 15: return InitStrategyKuldarQVX::table();
    case 16: return InitStrategyKuldarLirk::table();
    default: return InitStrategyKuldarZuno::table();
    }
}

std::vector<std::string> messagesOf(const InitStrategyTable& table)
{
    std::vector<std::string> texts;
    for (const auto& row : table)
        if (const auto* message = std::get_if<InitStrategyRow::Message>(&row)) texts.push_back(message->text);
    return texts;
}

// The toy type table: codec version and radio description of each type (none: classic link).
struct TypeRow {
    uint32_t apiVersion;
    std::optional<std::type_index> descriptor;
};

TypeRow typeRow(int32_t type)
{
    static const std::vector<TypeRow> rows{
        {2, typeid(RadioDescriptorKuldarZuno)}, {1, typeid(RadioDescriptorTX4)},  {2, typeid(RadioDescriptorGX)},
        {2, typeid(RadioDescriptorVTR)},        {1, typeid(RadioDescriptorRuxel)}, {1, typeid(RadioDescriptorTROV)},
        {2, typeid(RadioDescriptorM4)},         {1, std::nullopt},                 {2, typeid(RadioDescriptorTX5D)},
        {2, typeid(RadioDescriptorKuldarZuno)}, {2, typeid(RadioDescriptorM4)},    {2, typeid(RadioDescriptorKuldarZuno)},
        {2, typeid(RadioDescriptorKuldarZuno)}, {3, typeid(RadioDescriptorKuldarZuno)},
        {3, typeid(RadioDescriptorKuldarZuno)}, {3, typeid(RadioDescriptorKuldarQVX)},
        {3, typeid(RadioDescriptorKuldarLirk)},
    };
    return rows.at(static_cast<std::size_t>(type));
}

class EveryToyType : public ::testing::TestWithParam<int32_t> {};

// Type 0 is a Bluetooth LE robot whose name has no known prefix; it reaches a Zuno robot.
TEST_P(EveryToyType, ConnectsThroughItsTypesLinkAndEndsReady)
{
    const int32_t type = GetParam();
    ToyRig rig;
    auto robot = rig.world->addRobot(type == 0 ? 9 : type);
    std::string ds = ToyRig::discoveryString(*robot);
    if (type == 0) ds = "QQ-" + ds.substr(3);
    Toy& toy = *rig.robot.toy;
    EXPECT_GE(toy.connect(ds), 0);
    rig.queue.advance(10s);

    EXPECT_EQ(toy.type(), type);
    EXPECT_EQ(toy.apiVersion(), typeRow(type).apiVersion);
    const auto ble = std::dynamic_pointer_cast<BtLeConnection>(toy.connection());
    if (const auto descriptor = typeRow(type).descriptor) {
        ASSERT_TRUE(ble);
        EXPECT_EQ(std::type_index(typeid(*ble->radioDescriptor())), *descriptor);
    } else {
        EXPECT_TRUE(std::dynamic_pointer_cast<BtConnection>(toy.connection()));
    }
    EXPECT_EQ(rig.robot.states, (States{Toy::Connecting, Toy::Ready}));
    EXPECT_FALSE(toy.isInitializing());
    EXPECT_EQ(rig.loggedAmong(messagesOf(tableOf(type))), messagesOf(tableOf(type)));
    EXPECT_EQ(rig.loggedError("Cannot initialize device of unknown type: 0"), type == 0);
    if (robot->model().unlockCodeLength() > 0) {
        EXPECT_TRUE(robot->isUnlocked());  // the configured codes reached the robot, VTR's included
    }
    EXPECT_EQ(toy.connection()->delegate(), &toy);
    EXPECT_TRUE(rig.heartbeatOff());
}

INSTANTIATE_TEST_SUITE_P(Types, EveryToyType, ::testing::Range(0, 17));

// How robots that are not ready to run end their connection.
struct Outcome {
    const char* name;
    int32_t type;
    std::function<void(SimRobot&)> prepare;
    States states;
};

void PrintTo(const Outcome& outcome, std::ostream* os) { *os << outcome.name; }

class ToyOutcome : public ::testing::TestWithParam<Outcome> {};

TEST_P(ToyOutcome, EndsInItsState)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(GetParam().type);
    GetParam().prepare(*robot);
    rig.connect(*robot, 60s);
    EXPECT_EQ(rig.robot.states, GetParam().states);
    EXPECT_FALSE(rig.robot.toy->isInitializing());
    EXPECT_TRUE(rig.heartbeatOff());
}

const SimApplication kBootloader = SimApplication::Bootloader;
const SimApplication kCorrupt = SimApplication::CorruptMain;

INSTANTIATE_TEST_SUITE_P(
    Cases, ToyOutcome,
    ::testing::Values(
        // Sent to its main application, the robot restarts and the link follows it.
        Outcome{"NewerRobotInBootloader", 6, [](SimRobot& r) { r.setApplication(kBootloader); }, {1, 2}},
        Outcome{"FirstGenerationInBootloader", 1, [](SimRobot& r) { r.setApplication(kBootloader); }, {1, 2}},
        Outcome{"NewerRobotCorrupt", 6, [](SimRobot& r) { r.setApplication(kCorrupt); }, {1, 5}},
        Outcome{"FirstGenerationCorrupt", 5, [](SimRobot& r) { r.setApplication(kCorrupt); }, {1, 5}},
        // Ruxel writes the jump but judges no answer.
        Outcome{"RuxelCorrupt", 4, [](SimRobot& r) { r.setApplication(kCorrupt); }, {1, 2}},
        Outcome{"WearableCorrupt", 2, [](SimRobot& r) { r.setApplication(kCorrupt); }, {1, 5}},
        // Nothing sends these two out of their bootloader: they fail instead of waiting.
        Outcome{"WearableInBootloader", 2, [](SimRobot& r) { r.setApplication(kBootloader); }, {1, 4, 3}},
        Outcome{"VtrInBootloader", 3, [](SimRobot& r) { r.setApplication(kBootloader); }, {1, 4, 3}},
        // The rovers are disconnected to restart and end failed.
        Outcome{"RoverFirstProcessorInBootloader", 15, [](SimRobot& r) { r.setApplication(kBootloader, 0x11); },
                {1, 4, 3}},
        Outcome{"LirkInBootloader", 16, [](SimRobot& r) { r.setApplication(kBootloader, 0x11); }, {1, 4, 3}},
        Outcome{"RoverSecondProcessorInBootloader", 15, [](SimRobot& r) { r.setApplication(kBootloader, 0x12); },
                {1, 4, 3}},
        Outcome{"RoverSecondProcessorSilent", 15, [](SimRobot& r) { r.faults().silentProcessors = {0x12}; },
                {1, 4, 3}},
        Outcome{"RoverCorrupt", 15, [](SimRobot& r) { r.setApplication(kCorrupt, 0x11); }, {1, 5}},
        Outcome{"RoverWithPendingUpdates", 15, [](SimRobot& r) { r.setPendingUpdates({0x01}); }, {1, 5}},
        Outcome{"LirkWithPendingUpdates", 16, [](SimRobot& r) { r.setPendingUpdates({0x01}); }, {1, 5}},
        Outcome{"RoverOutOfTheBox", 15, [](SimRobot& r) { r.setOutOfBox(true); }, {1, 2}},
        Outcome{"ConnectionRefused", 9, [](SimRobot& r) { r.faults().refuseConnection = true; }, {1, 3}},
        // A lost answer is asked for again and the robot connects; a robot that never answers
        // fails the connection and is let go.
        Outcome{"WakeAnswerLost", 9, [](SimRobot& r) { r.faults().dropAnswers = 1; }, {1, 2}},
        Outcome{"RoverAnswerLost", 15, [](SimRobot& r) { r.faults().dropAnswers = 1; }, {1, 2}},
        Outcome{"FirstGenerationJumpAnswerLost", 5, [](SimRobot& r) { r.faults().dropAnswers = 1; }, {1, 2}},
        Outcome{"WakeNeverAnswered", 9, [](SimRobot& r) { r.faults().dropAnswers = -1; }, {1, 3, 4, 0}},
        Outcome{"RoverNeverAnswers", 15, [](SimRobot& r) { r.faults().dropAnswers = -1; }, {1, 3, 4, 0}},
        Outcome{"FirstGenerationJumpNeverAnswered", 5, [](SimRobot& r) { r.faults().dropAnswers = -1; }, {1, 3, 4, 0}},
        // Its restarts are followed a few times, then the connection fails.
        Outcome{"NewerRobotStaysInItsBootloader", 9,
                [](SimRobot& r) {
                    r.setApplication(kBootloader);
                    r.faults().stayInBootloader = true;
                },
                {1, 3}}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST(ToyConnect, NewerRobotInItsBootloaderClosesItsFirstSequenceAndRunsAgainAfterTheRestart)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(6);
    robot->setApplication(SimApplication::Bootloader);
    rig.connect(*robot);
    const std::vector<std::string> watched{"jumping to the main app", "jumped to the main app",
                                           "sending the wake command", "stopping the heartbeat",
                                           "resetting the heart beat listeners", "finished connecting"};
    std::vector<std::string> firstRun = rig.loggedAmong(watched);
    firstRun.resize(4);
    EXPECT_EQ(firstRun, (std::vector<std::string>{"jumping to the main app", "stopping the heartbeat",
                                                  "resetting the heart beat listeners", "finished connecting"}));
    EXPECT_TRUE(rig.logged("toy handleInitialized - in bootloader - ignore and wait for device to reboot"));
    EXPECT_EQ(rig.robot.toy->state(), Toy::Ready);
    EXPECT_TRUE(robot->isAwake());
}

TEST(ToyConnect, RoverInItsBootloaderStaysDownAfterItsRestart)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(16);
    robot->setApplication(SimApplication::Bootloader, 0x11);
    rig.connect(*robot, 60s);
    EXPECT_TRUE(rig.logged("toy handleInitialized - in bootloader - disconnect to reboot into main app"));
    EXPECT_TRUE(rig.robot.toy->connection()->rebootExpected());
    EXPECT_EQ(robot->application(0x11), SimApplication::Main);
    EXPECT_FALSE(robot->isLinked());
}

// A Bluetooth LE robot whose characteristics are not those of its name's model: its wait for the
// anti-DoS characteristic runs out, initialisation fails and the robot is disconnected.
TEST(ToyConnect, FailedInitialisationDisconnects)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(1);
    rig.robot.toy->connect("VT-" + ToyRig::discoveryString(*robot).substr(3));
    rig.queue.advance(10s);
    EXPECT_EQ(rig.robot.states, (States{1, 3, 4, 0}));
    EXPECT_TRUE(rig.loggedError("Toy initialized..."));
    EXPECT_FALSE(robot->isLinked());
}

// Connecting again while a sequence runs lets the old sequence and link go: the old sequence
// never reports, and only the new link drives the robot.
TEST(ToyConnect, ConnectingAgainReplacesARunningSequenceAndItsLink)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(15);
    robot->faults().answerDelay = 5s;
    Toy& toy = *rig.robot.toy;
    toy.connect(ToyRig::discoveryString(*robot));
    rig.queue.advance(1s);
    ASSERT_TRUE(toy.isInitializing());
    const std::shared_ptr<Connection> first = toy.connection();
    robot->faults().answerDelay = {};
    toy.connect(ToyRig::discoveryString(*robot));
    EXPECT_EQ(first->delegate(), nullptr);
    rig.queue.advance(20s);
    EXPECT_NE(toy.connection(), first);
    EXPECT_EQ(toy.state(), Toy::Ready);
}

// Destroyed in the middle of an API dialogue (a step holds the link's delegate) and when ready:
// the link goes down and reports to no one.
TEST(ToyConnect, DestroyingTheRobotDisconnectsItsLink)
{
    for (const auto after : {1s, 10s}) {
        ToyRig rig;
        auto robot = rig.world->addRobot(15);
        robot->faults().answerDelay = 3s;
        rig.connect(*robot, after);
        const std::shared_ptr<Connection> link = rig.robot.toy->connection();
        rig.robot.toy.reset();
        EXPECT_EQ(link->delegate(), nullptr);
        rig.queue.advance(5s);
        EXPECT_FALSE(robot->isLinked());
    }
}

}  // namespace
}  // namespace kuldar
