// A robot's connection as its host makes it, from "b:connecttoyds" to the ready state: the link
// core through its flat interface, the real Bluetooth platforms over a simulated robot on virtual
// time. Beside the clean connection, the same robot drops the first answer of its start-up; the
// start-up asks again once its wait for that answer runs out, so the dropped answer costs at most
// one step time-out. Counters (virtual time; the wall time is only the cost of simulating):
// - clean_s and dropped_s: the time to ready of the clean connection and of the one with the
//   dropped answer;
// - retry_cost_s: the difference, against step_timeout_s, the longest wait of one step's try.
#include "link/bridge/KCB.h"
#include "link/init/InitStepJumpToMainAppV1.h"
#include "link/init/LinkConfiguration.h"
#include "link/init/RobotWait.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/SystemLog.h"
#include "link/platform/sim/SimulatedRobots.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kuldar;
using namespace std::chrono_literals;

constexpr auto kGiveUp = 30s;
constexpr int kReady = 2;
constexpr int kFailed = 3;

int& lastState()
{
    static int state = -1;
    return state;
}

int recordState(void*, const char* text)
{
    const std::string line(text);
    const std::string prefix = "b:toychangedstate(state=";
    if (line.rfind(prefix, 0) == 0) lastState() = line[prefix.size()] - '0';
    return 0;
}

LinkConfiguration configuration()
{
    LinkConfiguration config;
    config.setUnlockCode(LinkConfiguration::UnlockCode::FirstGeneration, {0x31, 0x32, 0x33, 0x34, 0x35});
    config.setUnlockCode(LinkConfiguration::UnlockCode::NewerFamily, std::vector<uint8_t>(18, 0x4B));
    config.setUnlockCode(LinkConfiguration::UnlockCode::Vtr, std::vector<uint8_t>(18, 0x56));
    config.setScrambleMask(0x3A);
    return config;
}

// Seconds from the connect request to ready, on virtual time; a negative value when the robot
// failed or did not get ready in time.
double connectSeconds(int32_t type, bool dropFirstAnswer)
{
    ManualQueue queue;
    MainQueue::install(&queue);
    SystemLog::setWriter([](SystemLog::Level, std::string_view) {});
    const LinkConfiguration config = configuration();
    LinkConfiguration::install(config);
    BthPlatform::instance().resetForTesting();
    BtPlatform::instance().resetForTesting();
    auto world = std::make_unique<SimulatedRobots>();
    world->setUnlockCodes({config.unlockCode(LinkConfiguration::UnlockCode::FirstGeneration),
                           config.unlockCode(LinkConfiguration::UnlockCode::NewerFamily),
                           config.unlockCode(LinkConfiguration::UnlockCode::Vtr)});
    const std::shared_ptr<SimRobot> robot = world->addRobot(type);
    if (dropFirstAnswer) robot->faults().dropAnswers = 1;
    world->install();
    KCB_init();
    KCB_setMeskCallback(&recordState);
    lastState() = -1;

    void* toy = nullptr;
    KCB_createObject(&toy, KCB_ObjectToy);
    const std::string ds = BleDiscoveryString::build(robot->name(), robot->rssi(), robot->identifier());
    const auto start = queue.now();
    KCB_sendMesk(toy, ("b:connecttoyds(ds=" + ds + ";)").c_str(), nullptr, nullptr);
    while (lastState() != kReady && lastState() != kFailed && queue.now() - start < kGiveUp) queue.advance(1ms);
    const double seconds = std::chrono::duration<double>(queue.now() - start).count();
    const bool ready = lastState() == kReady;

    KCB_destroyObject(toy, KCB_ObjectToy);
    KCB_final();
    queue.runUntilIdle();
    world.reset();
    BthPlatform::instance().resetForTesting();
    BtPlatform::instance().resetForTesting();
    LinkConfiguration::install(LinkConfiguration());
    SystemLog::setWriter({});
    MainQueue::install(nullptr);
    return ready ? seconds : -1.0;
}

void ConnectWithOneDroppedAnswer(benchmark::State& state)
{
    const auto type = static_cast<int32_t>(state.range(0));
    double clean = 0, dropped = 0;
    for (auto _ : state) {
        clean = connectSeconds(type, false);
        dropped = connectSeconds(type, true);
    }
    // The first-generation robots' answer comes after their jump's pause.
    const MainQueue::Duration stepTimeout =
        type == 1 || type == 5 ? InitStepJumpToMainAppV1::kPause + RobotWait::kLimit : RobotWait::kLimit;
    state.counters["clean_s"] = clean;
    state.counters["dropped_s"] = dropped;
    state.counters["retry_cost_s"] = dropped - clean;
    state.counters["step_timeout_s"] = std::chrono::duration<double>(stepTimeout).count();
}

// TX4, VTR, M4, Zuno, QVX and Lirk: each family's start-up with an answer in it.
BENCHMARK(ConnectWithOneDroppedAnswer)->Arg(1)->Arg(3)->Arg(6)->Arg(9)->Arg(15)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
