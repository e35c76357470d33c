#pragma once

// One robot's Bluetooth LE link over the real platform, a backend that completes writes at once
// and a main queue on virtual time, with the platform's callback routed to the link as the core
// routes it (the heartbeat included), and a stand-in for the engine.
#include "link/init/RadioDescriptor.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "link/toy/BtLeConnection.h"
#include "tests/link/init/StepRecorder.h"
#include "tests/support/BleLinkRoute.h"
#include "tests/support/FirstGeneration.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NewerFamily.h"
#include "tests/support/OneRobotBleBackend.h"
#include "tests/support/RecordingConnectionDelegate.h"

#include <memory>
#include <string>

namespace kuldar::test {

template <typename Model>
class BleStepRig {
public:
    BleStepRig()
    {
        Bthp_installBackend(&backend);
        link = std::make_shared<BtLeConnection>(&toy, RadioDescriptor::forToyType(Model::kToyType),
                                                Model::kDiscoveryString);
    }
    ~BleStepRig() { link.reset(); }
    BleStepRig(const BleStepRig&) = delete;
    BleStepRig& operator=(const BleStepRig&) = delete;

    // Connects and runs until every characteristic has been discovered.
    void connect()
    {
        link->connect();
        queue.runUntilIdle();
    }
    static uint32_t hashOf(const char* uuid) { return Bthp_characteristicHash(uuid); }

    ManualQueue queue;
    LogCapture log;
    OneRobotBleBackend backend{Model::services(), OneRobotBleBackend::WriteCompletion::AtOnce};
    RecordingConnectionDelegate toy;
    StepRecorder engine;
    std::shared_ptr<BtLeConnection> link;

private:
    BleLinkRoute route_{queue, [this] { return link.get(); }};
};

}  // namespace kuldar::test
