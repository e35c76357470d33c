#pragma once

// One simulated robot reached through the real Bluetooth LE platform and link, with an owner
// that plays the robot object's part: it starts the sequence when the link comes up, hears its
// end, and destroys the strategy right there, as the robot object does.
#include "link/init/InitStrategy.h"
#include "link/init/RadioDescriptor.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/toy/BtLeConnection.h"
#include "tests/support/BleLinkRoute.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar::test {

using SequenceBuilder = std::function<void(InitEngine&, const std::shared_ptr<BtLeConnection>&)>;

class BuiltStrategy : public InitStrategy {
public:
    BuiltStrategy(InitStrategyDelegate* owner, const SequenceBuilder& build,
                  const std::shared_ptr<BtLeConnection>& link)
        : InitStrategy(owner)
    {
        build(engine(), link);
    }
};

class SimInitRig : public ConnectionDelegate, public InitStrategyDelegate {
public:
    SimInitRig(int32_t toyType, SequenceBuilder build, const SimUnlockCodes& codes) : build_(std::move(build))
    {
        world = std::make_unique<SimulatedRobots>();
        world->setUnlockCodes(codes);
        robot = world->addRobot(toyType);
        world->install();
        link = std::make_shared<BtLeConnection>(this, RadioDescriptor::forToyType(toyType),
                                                robot->name() + "/L-60/" + robot->identifier());
    }
    ~SimInitRig() override
    {
        strategy.reset();
        link.reset();
        world.reset();
    }
    SimInitRig(const SimInitRig&) = delete;
    SimInitRig& operator=(const SimInitRig&) = delete;

    // Connects; the sequence starts when the link comes up and runs on virtual time.
    void run(MainQueue::Duration time = std::chrono::seconds(10))
    {
        link->connect();
        queue.advance(time);
    }

    bool logged(const std::string& line) const { return log.containsInfo(line); }
    // The platform heartbeat was switched off as often as on, last of all.
    bool heartbeatOff() const
    {
        std::string last;
        for (const auto& line : log.infos()) {
            if (line.rfind("btle-heartbeat", 0) == 0) last = line;
        }
        return last == "btle-heartbeat off";
    }

    // ConnectionDelegate: what the robot object hears of its link.
    int32_t stateChanged(int32_t state) override
    {
        states.push_back(state);
        if (state == Connection::Connected && !started_) {
            started_ = true;
            strategy = std::make_unique<BuiltStrategy>(this, build_, link);
            strategy->start();
        }
        return 0;
    }
    void apiWriteCompleted(bool) override {}
    void handleAPIDataReceived(const uint8_t*, std::size_t) override {}
    void shellDataReceived(const uint8_t*, std::size_t) override {}
    void dfuInfoDataReceived(const uint8_t*, std::size_t) override {}

    void handleInitialized() override
    {
        ++initialized;
        strategy.reset();
    }

    ManualQueue queue;
    LogCapture log;
    std::unique_ptr<SimulatedRobots> world;
    std::shared_ptr<SimRobot> robot;
    std::shared_ptr<BtLeConnection> link;
    std::unique_ptr<BuiltStrategy> strategy;
    std::vector<int32_t> states;
    int initialized = 0;

private:
    SequenceBuilder build_;
    bool started_ = false;
    BleLinkRoute route_{queue, [this] { return link.get(); }};
};

}  // namespace kuldar::test
