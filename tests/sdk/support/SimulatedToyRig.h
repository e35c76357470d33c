#pragma once

// A toy of a given toy class connected, through the core bridge and the real link core, to a
// simulated robot of a given toy type, on virtual time. For the toy classes' and controls' tests
// against the simulated robots.
//
//     SimulatedToyRig<KDRTX5DToy> rig(KDRToyTypeTX5D);
//     rig.toy->getDriveControl()->rollStartWithHeading(90, 128);
//     rig.run(std::chrono::seconds(1));
//     EXPECT_GT(rig.robot->motion().state().speed, 0);
#include "link/platform/sim/SimRobot.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/core/SdkCoreRig.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kdr::test {

template <class Model = KDRToy>
class SimulatedToyRig {
public:
    explicit SimulatedToyRig(int32_t toyType)
    {
        core.bridge().addMeskListener(mesk);
        robot = core.world->addRobot(toyType);
        native = core.connect(*robot, *mesk);
        toy = KDRToy::create<Model>(native, SdkCoreRig::discoveryInfo(*robot));
        seen_ = robot->receivedCommands().size();
    }

    ~SimulatedToyRig()
    {
        toy.reset();
        core.bridge().sendMesk(KDRMesk("disconnecttoy", 'b'), native);
        core.queue.advance(std::chrono::seconds(2));
        core.bridge().destroyObject(native, KDRCoreBridge::toyObject);
    }

    SimulatedToyRig(const SimulatedToyRig&) = delete;
    SimulatedToyRig& operator=(const SimulatedToyRig&) = delete;

    // Lets virtual time pass: commands reach the robot, answers and streamed packets come back.
    void run(std::chrono::milliseconds time) { core.queue.advance(time); }

    // What the robot has received since the last call, once virtual time has carried it there.
    std::vector<kuldar::SimCommand> takeReceived()
    {
        run(std::chrono::milliseconds(200));
        const auto& all = robot->receivedCommands();
        std::vector<kuldar::SimCommand> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    SdkCoreRig core;
    const std::shared_ptr<RecordingMeskListener> mesk = std::make_shared<RecordingMeskListener>();
    std::shared_ptr<kuldar::SimRobot> robot;
    void* native = nullptr;
    std::shared_ptr<Model> toy;

private:
    std::size_t seen_ = 0;
};

}  // namespace kdr::test
