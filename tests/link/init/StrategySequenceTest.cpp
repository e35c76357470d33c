// Behaviours of particular strategies against the simulated robots, through the robot object.
#include "link/util/Hex.h"
#include "tests/link/toy/ToyRig.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::ToyRig;

// A TX4 by name, reached at a newer-family robot: the first-generation anti-DoS characteristic
// never appears, so the sequence ends at its fourth step.
TEST(StrategySequence, FirstGenerationWithoutItsAntiDosEndsAtTheWait)
{
    ToyRig rig;
    auto robot = rig.world->addRobot(9);
    rig.robot.toy->connect("TX-" + ToyRig::discoveryString(*robot).substr(3));
    rig.queue.advance(2900ms);
    EXPECT_TRUE(rig.robot.toy->isInitializing());
    rig.queue.advance(5s);
    EXPECT_TRUE(rig.logged("InitStrategyTX4::InitStrategyTX4 connection step 1"));
    EXPECT_FALSE(rig.logged("InitStrategyTX4::InitStrategyTX4 connection step 2"));
    EXPECT_FALSE(rig.logged("InitStrategyTX4::InitStrategyTX4 connection step 11 - done"));
    EXPECT_EQ(rig.robot.states, (std::vector<int32_t>{1, 3, 4, 0}));
    EXPECT_TRUE(rig.heartbeatOff());  // the engine balanced the heartbeat that no step switched off
}

// TX4 and TROV pause after the jump packet and wait for the robot's answer; Ruxel goes on as soon
// as the packet is written.
TEST(StrategySequence, OnlyRuxelGoesOnWithoutPausingAfterTheJump)
{
    for (const auto& [type, prefix] : {std::pair{1, "InitStrategyTX4::InitStrategyTX4 "}, std::pair{5, "trov "},
                                       std::pair{4, "ruxel "}}) {
        ToyRig rig;
        auto robot = rig.world->addRobot(type);
        rig.robot.toy->connect(ToyRig::discoveryString(*robot));
        const std::string jumping = std::string(prefix) + "connection step 10";
        for (int i = 0; i < 1000 && !rig.logged(jumping); ++i) rig.queue.advance(10ms);
        ASSERT_TRUE(rig.logged(jumping));
        rig.queue.advance(500ms);
        EXPECT_EQ(rig.logged(std::string(prefix) + "connection step 11 - done"), type == 4) << type;
        rig.queue.advance(2s);
        EXPECT_EQ(rig.robot.toy->state(), Toy::Ready);
    }
}

// The wearable is never woken; the VTR is, although it never jumps to its main application.
TEST(StrategySequence, WakeCommandGoesToTheVtrButNotToTheWearable)
{
    for (const int32_t type : {2, 3}) {
        ToyRig rig;
        auto robot = rig.world->addRobot(type);
        rig.connect(*robot);
        EXPECT_EQ(rig.robot.toy->state(), Toy::Ready);
        EXPECT_EQ(robot->isAwake(), type == 3) << type;
    }
}

// The codes come from configuration: a robot that expects another code stays locked, and the
// codes never reach the log.
TEST(StrategySequence, UnlockCodesAreTheConfiguredOnesAndStayOutOfTheLog)
{
    const LinkConfiguration configuration = test::toyTestConfiguration();
    for (const int32_t type : {1, 3, 9}) {
        {
            ToyRig rig(configuration);
            auto robot = rig.world->addRobot(type);
            rig.connect(*robot);
            EXPECT_TRUE(robot->isUnlocked());
            for (const auto code : {LinkConfiguration::UnlockCode::FirstGeneration,
                                    LinkConfiguration::UnlockCode::NewerFamily, LinkConfiguration::UnlockCode::Vtr}) {
                const std::string hex = bytesToHex(configuration.unlockCode(code));
                const std::string text(configuration.unlockCode(code).begin(), configuration.unlockCode(code).end());
                for (const auto& line : rig.log.infos()) {
                    EXPECT_EQ(line.find(hex), std::string::npos) << line;
                    EXPECT_EQ(line.find(text), std::string::npos) << line;
                }
            }
        }
        ToyRig rig(configuration);
        auto robot = rig.world->addRobot(type);
        robot->setUnlockCode(std::vector<uint8_t>(robot->model().unlockCodeLength(), 0xEE));
        rig.connect(*robot);
        EXPECT_FALSE(robot->isUnlocked()) << type;
        EXPECT_TRUE(rig.robot.toy->connection()->hasInitFailed()) << type;
    }
}

}  // namespace
}  // namespace kuldar
