#pragma once

// One robot's Bluetooth LE link over the real platform, a StepBackend and a main queue on
// virtual time, with the platform's callback routed to the link as the core routes it (the
// heartbeat included), and a stand-in for the engine.
#include "link/init/RadioDescriptor.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "link/toy/BtLeConnection.h"
#include "tests/link/init/FakeConnection.h"
#include "tests/link/init/LinkRouting.h"
#include "tests/link/init/StepBackend.h"
#include "tests/link/init/StepRecorder.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>

namespace kuldar::test {

struct NewerFamily {
    static constexpr int32_t kToyType = 9;
    static constexpr const char* kApiService = "00010001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kApi = "00010002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kShell = "00010003-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuService = "00020001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuControl = "00020002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuInfo = "00020004-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kAntiDos = "00020005-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDiscoveryString = "ZU-1234/L-60/0A1B2C3D-0000-4000-8000-00000000CAFE";

    static std::vector<StepBackend::Service> services()
    {
        return {{kApiService, {kApi, kShell}}, {kDfuService, {kDfuControl, kDfuInfo, kAntiDos}}};
    }
};

struct FirstGeneration {
    static constexpr int32_t kToyType = 1;
    static constexpr const char* kService = "22BB746F-2BA0-7554-2D72-61646C754B27";
    static constexpr const char* kApiCommand = "22BB746F-2BA1-7554-2D72-61646C754B27";
    static constexpr const char* kApiResponse = "22BB746F-2BA6-7554-2D72-61646C754B27";
    static constexpr const char* kDiscoveryString = "TX-1234/L-60/0A1B2C3D-0000-4000-8000-00000000BEEF";

    static std::vector<StepBackend::Service> services() { return {{kService, {kApiCommand, kApiResponse}}}; }
};

template <typename Model>
class BleStepRig {
public:
    BleStepRig() : backend(Model::services())
    {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        current() = this;
        Bthp_setCallback(&BleStepRig::callback);
        Bthp_installBackend(&backend);
        link = std::make_shared<BtLeConnection>(&toy, RadioDescriptor::forToyType(Model::kToyType),
                                                Model::kDiscoveryString);
    }
    ~BleStepRig()
    {
        link.reset();
        BthPlatform::instance().resetForTesting();
        current() = nullptr;
        MainQueue::install(nullptr);
    }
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
    StepBackend backend;
    RecordingDelegate toy;
    StepRecorder engine;
    std::shared_ptr<BtLeConnection> link;

private:
    static BleStepRig*& current()
    {
        static BleStepRig* rig = nullptr;
        return rig;
    }

    static int callback(int code, void* object, const Bthp_CallbackArgs* args)
    {
        BleStepRig* rig = current();
        return rig && rig->link ? routeToLink(*rig->link, code, object, args) : 0;
    }
};

}  // namespace kuldar::test
