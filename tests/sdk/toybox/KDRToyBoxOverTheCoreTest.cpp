// The toy box with this build's toy classes, end to end through the real link core to the
// simulated robots: a scan finds the robot, a connection by name readies it as its model's toy, a
// command goes there and back, and the robot is put away and connected again.
#include "sdk/toybox/KDRToyBox.h"

#include "tests/sdk/toybox/ToyBoxRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// Long enough for the slowest model to connect and initialise, the classic ball robot's
// settling time included.
constexpr auto connecting = 10s;

std::string classNameOf(const KDRToy& toy)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(toy).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(toy).name();
}

class KDRToyBoxOverTheCore : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        robot = rig.core.world->addRobot(GetParam());
        rig.core.queue.runUntilIdle();
    }

    bool isClassic() const { return robot->model().isClassic(); }

    // The classic ball robot is readied as soon as the classic scan finds it; any other robot is
    // first found, then connected by name.
    void connect()
    {
        if (isClassic()) {
            rig.box->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
        } else {
            rig.box->connectToyByName(robot->name());
        }
        rig.core.queue.advance(connecting);
    }

    // Ping there and back, with the robot's own command object set aside for the test's.
    void pingRoundTrip(KDRToy& toy)
    {
        const auto& model = robot->model();
        const bool v1 = model.apiVersion == 1;
        const uint8_t device = v1 ? 0x00 : 0x10;
        const uint8_t command = v1 ? 0x01 : 0x00;
        const auto ping = std::make_shared<RecordingCommand>();
        toy.registerDelegate(ping, device, command);
        toy.sendCommandWithDevice(device, command, {}, v1 ? 0xFF : model.processors.back());
        rig.core.queue.advance(1s);
        EXPECT_EQ(ping->responses.size(), 1U);
        EXPECT_TRUE(ping->errors.empty());
    }

    ToyBoxRig rig{KDRToyModelFactory::standard()};
    std::shared_ptr<kuldar::SimRobot> robot;
};

TEST_P(KDRToyBoxOverTheCore, FindsReadiesPutsAwayAndReconnects)
{
    const std::string& name = robot->name();
    const KDRToyModelFactory models = KDRToyModelFactory::standard();
    if (!isClassic()) {
        const auto filter = KDRToyFilter::filterWithTypes({name.substr(0, name.find('-'))});
        rig.box->lookForToys(filter);
        rig.core.queue.advance(1s);
        rig.box->stopLookingForToys(filter);
        const Texts heard = rig.listener->take();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].rfind("found " + name + " type " + std::to_string(GetParam()) + " ", 0), 0U) << heard[0];
    }

    connect();
    EXPECT_EQ(rig.listener->take(), (Texts{"ready " + name}));
    ASSERT_EQ(rig.listener->toys.size(), 1U);
    std::shared_ptr<KDRToy> toy = rig.listener->toys[0];
    const auto* model = isClassic() ? models.classicModel() : models.modelForType(GetParam());
    EXPECT_EQ(classNameOf(*toy), model->className);
    pingRoundTrip(*toy);

    rig.box->putAwayToy(toy);
    rig.core.queue.advance(2s);
    EXPECT_EQ(rig.listener->take(), (Texts{"put away " + name}));
    const std::weak_ptr<KDRToy> first = toy;
    toy.reset();
    rig.listener->toys.clear();
    EXPECT_TRUE(first.expired());

    connect();
    EXPECT_EQ(rig.listener->take(), (Texts{"ready " + name}));
    ASSERT_EQ(rig.listener->toys.size(), 1U);
    pingRoundTrip(*rig.listener->toys[0]);
    rig.box->putAwayToyWithName(name);
    rig.core.queue.advance(2s);
    EXPECT_EQ(rig.listener->take(), (Texts{"put away " + name}));
}

// The classic ball robot's "connected" report may still be queued when the classic scan starts
// and lists it: the robot is readied once, and ends ready or failed, never left connecting.
TEST(KDRToyBoxClassicScan, ARobotStillBeingReportedWhenTheScanStartsEndsReadyOnce)
{
    ToyBoxRig rig{KDRToyModelFactory::standard()};
    const auto robot = rig.core.world->addRobot(KDRToyTypeKuldar);
    rig.box->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
    rig.core.queue.advance(15s);
    EXPECT_EQ(rig.listener->take(), (Texts{"ready " + robot->name()}));
    EXPECT_EQ(rig.listener->toys.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(EveryModelWithAClass, KDRToyBoxOverTheCore, ::testing::ValuesIn(modelsWithAClass()),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "toyType" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kdr::test
