// A toy of the toy layer drives a simulated robot through the real link core: the robot is
// connected by Mesk, a command goes down through the toy and the core bridge, and the answer
// comes back to the command object registered for it.
#include "sdk/core/KDRToy.h"

#include "sdk/core/KDRCoreBridge.h"
#include "tests/sdk/core/SdkCoreRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;

struct Road {
    int32_t toyType;
    uint8_t device;   // ping of the robot's generation
    uint8_t command;
    uint8_t target;
    uint8_t source;   // where the answer says it came from
    std::vector<uint8_t> answer;
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << "toy type " << road.toyType << ", target " << int(road.target);
}

class KDRToyOverTheCore : public ::testing::TestWithParam<Road> {
protected:
    SdkCoreRig rig;
};

TEST_P(KDRToyOverTheCore, ResponsesAndFailuresReachTheirCommandObjects)
{
    const Road& road = GetParam();
    const auto listener = std::make_shared<RecordingMeskListener>();
    rig.bridge().addMeskListener(listener);
    const auto robot = rig.world->addRobot(road.toyType);
    void* native = rig.connect(*robot, *listener);

    const auto toy = KDRToy::create(native, SdkCoreRig::discoveryInfo(*robot));
    const auto ping = std::make_shared<RecordingCommand>();
    const auto unknown = std::make_shared<RecordingCommand>();
    toy->registerDelegate(ping, road.device, road.command);
    toy->registerDelegate(unknown, road.device, 0x7E);
    rig.bridge().initBridge();  // running already: the callbacks stay registered once

    toy->sendCommandWithDevice(road.device, road.command, {0x01, 0x02, 0x03}, road.target);
    rig.queue.advance(1s);
    toy->sendCommandWithDevice(road.device, 0x7E, {}, road.target);
    rig.queue.advance(1s);

    EXPECT_EQ(ping->responses, (std::vector<HeardResponse>{{road.answer, road.source}}));
    EXPECT_TRUE(ping->errors.empty());
    EXPECT_TRUE(unknown->responses.empty());
    EXPECT_EQ(unknown->errors, (std::vector<HeardError>{{KDRError{"com.kuldar.sdk", 2, ""}, road.source}}));

    EXPECT_EQ(rig.bridge().sendMesk(KDRMesk("disconnecttoy", 'b'), native), 0);
    rig.queue.advance(2s);
    EXPECT_EQ(listener->textsFrom(native).back(), "b:toychangedstate(state=0;)");
    rig.bridge().destroyObject(native, KDRCoreBridge::toyObject);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, KDRToyOverTheCore,
    ::testing::Values(Road{8, 0x10, 0x00, 255, 0xFF, {0x01, 0x02, 0x03}},   // version 2, echoes the ping
                      Road{13, 0x10, 0x00, 18, 18, {0x01, 0x02, 0x03}},     // version 2.1, second processor
                      Road{1, 0x00, 0x01, 255, 0xFF, {}},                   // version 1
                      Road{7, 0x00, 0x01, 255, 0xFF, {}}));                 // classic ball robot

}  // namespace
}  // namespace kdr::test
