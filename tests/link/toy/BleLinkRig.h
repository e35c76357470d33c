#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/toy/BtLeConnection.h"
#include "tests/link/toy/BleCallbackRoute.h"
#include "tests/link/toy/FakeBleBackend.h"
#include "tests/link/toy/RecordingConnectionDelegate.h"

#include <memory>
#include <string>

namespace kuldar::test {

// A newer-family robot link over the real Bluetooth LE platform, a fake backend and a main queue
// on virtual time. The platform's callback is routed to the link the way the core routes it.
class BleLinkRig {
public:
    static constexpr const char* kApiService = "00010001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kApi = "00010002-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kShell = "00010003-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuService = "00020001-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDfuInfo = "00020004-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kAntiDos = "00020005-574F-4F20-4B75-6C6461722121";
    static constexpr const char* kDiscoveryString = "ZU-1234/L-60/0A1B2C3D-0000-4000-8000-00000000CAFE";

    BleLinkRig()
        : backend({{kApiService, {kApi, kShell}}, {kDfuService, {kDfuInfo, kAntiDos}}})
    {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        current() = this;
        Bthp_setCallback(&BleLinkRig::callback);
        Bthp_installBackend(&backend);
        connection = std::make_unique<BtLeConnection>(&delegate, RadioDescriptor::forToyType(9), kDiscoveryString);
    }

    ~BleLinkRig()
    {
        connection.reset();
        BthPlatform::instance().resetForTesting();
        current() = nullptr;
        MainQueue::install(nullptr);
    }

    BleLinkRig(const BleLinkRig&) = delete;
    BleLinkRig& operator=(const BleLinkRig&) = delete;

    // Connects and runs until every characteristic has been discovered.
    void connect()
    {
        connection->connect();
        queue.runUntilIdle();
    }

    uint32_t hashOf(const char* uuid) const { return Bthp_characteristicHash(uuid); }

    // Completes the oldest write with response and runs what follows from it.
    bool completeWrite(bool success = true)
    {
        const bool done = backend.completeWrite(success);
        queue.runUntilIdle();
        return done;
    }

    ManualQueue queue;
    FakeBleBackend backend;
    RecordingConnectionDelegate delegate;
    std::unique_ptr<BtLeConnection> connection;

private:
    static BleLinkRig*& current()
    {
        static BleLinkRig* rig = nullptr;
        return rig;
    }

    static int callback(int code, void* object, const Bthp_CallbackArgs* args)
    {
        BleLinkRig* rig = current();
        return routeBleReport(rig ? rig->connection.get() : nullptr, code, object, args);
    }
};

}  // namespace kuldar::test
