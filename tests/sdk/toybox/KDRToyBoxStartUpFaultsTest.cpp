// The toy box over the real link core and simulated robots that misbehave while they start up:
// whatever the fault, whoever connects hears of the attempt exactly once (ready, or failed to
// connect), and once the fault is gone a second attempt readies the robot.
#include "sdk/toybox/KDRToyBox.h"

#include "tests/sdk/toybox/ToyBoxRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;
using kuldar::SimRobot;

// Long enough for any start-up to come to its end, a robot that keeps restarting in its
// bootloader included.
constexpr auto connecting = 15s;
// The request of the start-up at which the link-level faults strike: the link is up, the
// start-up under way.
constexpr uint32_t strikeAt = 3;

struct Fault {
    const char* name;
    std::function<void(SimRobot&)> prepare;           // before connecting
    std::function<void(ToyBoxRig&, SimRobot&)> strike;  // once the robot has taken strikeAt requests
};

const std::vector<Fault>& faults()
{
    static const std::vector<Fault> all{
        {"answer dropped", [](SimRobot& robot) { robot.faults().dropAnswers = 1; }, {}},
        {"answer corrupted", [](SimRobot& robot) { robot.faults().corruptAnswers = 1; }, {}},
        {"writes refused", [](SimRobot& robot) { robot.faults().writeFault = kuldar::SimWriteFault::RefuseAtOnce; }, {}},
        {"writes failing later", [](SimRobot& robot) { robot.faults().writeFault = kuldar::SimWriteFault::FailLater; },
         {}},
        {"stays in bootloader",
         [](SimRobot& robot) {
             robot.setApplication(kuldar::SimApplication::Bootloader);
             robot.faults().stayInBootloader = true;
         },
         {}},
        {"adapter off", {}, [](ToyBoxRig& rig, SimRobot&) { rig.core.world->setAdapterPowered(false); }},
        {"link lost", {}, [](ToyBoxRig&, SimRobot& robot) { robot.dropLink(); }},
    };
    return all;
}

class StartUpAttempt {
public:
    explicit StartUpAttempt(int32_t type) : robot(rig.core.world->addRobot(type)) { rig.core.queue.runUntilIdle(); }

    // Connects as an application does and lets time run; the fault strikes on its way.
    void connect(const Fault* fault)
    {
        if (robot->model().isClassic()) {
            rig.box->lookForToys(KDRToyFilter::filterWithTypes({"Kuldar"}));
        } else {
            rig.box->connectToyByName(robot->name());
        }
        if (fault && fault->strike) {
            for (auto waited = 0ms; waited < connecting && robot->requestCount() < strikeAt; waited += 1ms) {
                rig.core.queue.advance(1ms);
            }
            if (robot->requestCount() >= strikeAt && rig.listener->events.empty()) fault->strike(rig, *robot);
        }
        rig.core.queue.advance(connecting);
    }

    // The robot as it is without the fault, the adapter on.
    void mend()
    {
        robot->faults() = kuldar::SimFaults{};
        robot->setApplication(kuldar::SimApplication::Main);
        rig.core.world->setAdapterPowered(true);
        rig.core.queue.advance(1s);
    }

    void putAway()
    {
        rig.box->putAwayToyWithName(robot->name());
        rig.core.queue.advance(2s);
        rig.listener->toys.clear();
    }

    ToyBoxRig rig{KDRToyModelFactory::standard()};
    std::shared_ptr<SimRobot> robot;
};

TEST(KDRToyBoxStartUpFaults, EachAttemptIsReportedOnceAndASecondOneSucceeds)
{
    int failures = 0;
    for (const int32_t type : modelsWithAClass()) {
        for (const Fault& fault : faults()) {
            SCOPED_TRACE("type " + std::to_string(type) + ", " + fault.name);
            StartUpAttempt attempt(type);
            const std::string name = attempt.robot->name();
            if (fault.prepare) fault.prepare(*attempt.robot);
            attempt.connect(&fault);
            const Texts first = attempt.rig.listener->take();
            ASSERT_EQ(first.size(), 1U) << testing::PrintToString(first);
            if (first[0] == "ready " + name) {
                attempt.putAway();
                EXPECT_EQ(attempt.rig.listener->take(), (Texts{"put away " + name}));
            } else {
                EXPECT_EQ(first[0], "failed " + name + " code -1 Failed to connect.");
                ++failures;
            }
            attempt.mend();
            attempt.connect(nullptr);
            EXPECT_EQ(attempt.rig.listener->take(), (Texts{"ready " + name}));
        }
    }
    // Most start-ups meet their fault: only a few models have no part that a fault touches.
    EXPECT_GT(failures, static_cast<int>(modelsWithAClass().size() * faults().size()) / 2);
}

}  // namespace
}  // namespace kdr::test
