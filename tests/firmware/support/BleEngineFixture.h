#pragma once

// The engine's Bluetooth LE side on virtual time: the real Bthp_ platform over simulated robots,
// a stand-in for the link core's callback in the platform's slot when the bridge takes it, the
// host's message callback recording what the engine sends, and one central manager.
#include "firmware/engine/Step.h"
#include "firmware/fwu.h"
#include "firmware/platform/CentralManager.h"
#include "firmware/platform/PlatformBleBridge.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "tests/firmware/support/EngineFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {

using namespace std::chrono_literals;

// The texts the engine sent to the host.
inline std::vector<std::string>& sentMesks()
{
    static std::vector<std::string> texts;
    return texts;
}

inline void recordMesk(const char* text)
{
    sentMesks().emplace_back(text);
}

// The operation codes that reached the callback the bridge found in the slot.
inline std::vector<int>& coreReports()
{
    static std::vector<int> codes;
    return codes;
}

inline int coreCallback(int code, void*, const Bthp_CallbackArgs*)
{
    coreReports().push_back(code);
    return 0;
}

// How a step ended: "succeeded", "failed -402 fatal", "failed -407 not fatal"; empty while it runs.
class StepOutcome {
public:
    explicit StepOutcome(Step& step)
    {
        step.succeeded.subscribe(this, &StepOutcome::onSucceeded);
        step.failed.subscribe(this, &StepOutcome::onFailed);
    }

    std::vector<std::string> reports;
    std::string last() const { return reports.empty() ? std::string() : reports.back(); }

    // Stops listening to a step that outlives this record.
    void release(Step& step)
    {
        step.succeeded.unsubscribe(this, &StepOutcome::onSucceeded);
        step.failed.unsubscribe(this, &StepOutcome::onFailed);
    }

private:
    void onSucceeded(Step&, const EventArgs&) { reports.emplace_back("succeeded"); }
    void onFailed(Step&, const Step::FailedEventArgs& args)
    {
        reports.push_back("failed " + std::to_string(args.code) + (args.fatal ? " fatal" : " not fatal"));
    }
};

class BleEngineFixture : public EngineFixture {
protected:
    BleEngineFixture()
    {
        kuldar::BthPlatform::instance().resetForTesting();
        kuldar::BtPlatform::instance().resetForTesting();
        world = std::make_unique<kuldar::SimulatedRobots>();
        world->install();
        Bthp_setCallback(&coreCallback);
        queue.runUntilIdle();
        coreReports().clear();
        sentMesks().clear();
        fwu_setMeskCallback(&recordMesk);
        bridge.init();
        log.clear();
    }

    ~BleEngineFixture() override
    {
        central.reset();
        // The deferred disconnects of peripherals that went; a pending time-out is not due yet.
        SharedMessageQueue::shared().process();
        bridge.final();
        fwu_setMeskCallback(nullptr);
        kuldar::BthPlatform::instance().resetForTesting();
        kuldar::BtPlatform::instance().resetForTesting();
        world.reset();
    }

    std::shared_ptr<kuldar::SimRobot> addRobot(int32_t toyType = kNewerFamily)
    {
        return world->addRobot(toyType);
    }

    static std::string discoveryStringOf(const kuldar::SimRobot& robot)
    {
        return kuldar::BleDiscoveryString::build(robot.name(), robot.rssi(), robot.identifier());
    }

    // The robot's peripheral as the host hands it over, not connected.
    std::shared_ptr<Peripheral> known(const kuldar::SimRobot& robot)
    {
        central->setPeripheralWithServices({}, discoveryStringOf(robot));
        return central->findPeripheralByName(robot.name());
    }

    // The robot's peripheral, connected, with every characteristic discovered.
    std::shared_ptr<Peripheral> connected(const kuldar::SimRobot& robot)
    {
        auto peripheral = known(robot);
        central->connectPeripheral(peripheral);
        pump(1s);
        EXPECT_EQ(peripheral->getState(), Peripheral::State::connected);
        return peripheral;
    }

    // A report as the platform delivers it, straight into the bridge.
    void report(int code, PeripheralHandle handle, Bthp_CallbackArgs args = {})
    {
        bridge.handleOpCode(code, handle, &args);
    }
    void reportForCharacteristic(int code, PeripheralHandle handle, const char* uuid, const Bytes& bytes = {})
    {
        Bthp_CallbackArgs args{};
        args.hash = Bthp_characteristicHash(uuid);
        args.bytes = bytes.empty() ? nullptr : bytes.data();
        args.length = static_cast<uint32_t>(bytes.size());
        report(code, handle, args);
    }

    // Runs the step, pumps for the time given and tells how it ended: "succeeded",
    // "failed -402 fatal", or empty while it still runs.
    std::string runFor(Step& step, std::chrono::milliseconds time = {})
    {
        StepOutcome outcome(step);
        step.run();
        pump(time);
        outcome.release(step);
        return outcome.last();
    }

    static constexpr int32_t kNewerFamily = 9;      // "ZU-", with the DFU control point
    static constexpr int32_t kFirstGeneration = 1;  // "TX-"

    PlatformBleBridge& bridge = PlatformBleBridge::instance();
    std::shared_ptr<CentralManager> central = std::make_shared<CentralManager>();
    std::unique_ptr<kuldar::SimulatedRobots> world;
};

}  // namespace firmware_updater::test
