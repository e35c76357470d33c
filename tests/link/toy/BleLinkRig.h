#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"
#include "link/platform/MainQueue.h"
#include "link/platform/ManualQueue.h"
#include "link/toy/BtLeConnection.h"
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
        if (!rig || !rig->connection || object == nullptr || object != rig->connection->platformPeripheral()) return 0;
        BtLeConnection& link = *rig->connection;
        switch (code) {
        case Bthp_OpPeripheralStatus: {
            const int state = args->status == 1 ? 2 : args->status == 3 ? 3 : 0;
            link.handleStateChange(state);
            if (state == 0) Bthp_destroyPeripheral(object);
            return 0;
        }
        case Bthp_OpCharacteristicDiscovered:
            return link.characteristicDiscovered(args->serviceUuid, args->characteristicUuid);
        case Bthp_OpWriteDone:
        case Bthp_OpWriteFailed:
            return link.characteristicWritten(args->hash, code == Bthp_OpWriteDone);
        case Bthp_OpValue:
            return link.characteristicUpdated(args->hash, args->bytes, args->length);
        case Bthp_OpNotifyDone:
        case Bthp_OpNotifyFailed:
            return link.optionsUpdated(args->hash);
        default:
            return 0;
        }
    }
};

}  // namespace kuldar::test
