#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/platform/Bthp.h"
#include "link/platform/ManualQueue.h"
#include "link/toy/BtLeConnection.h"
#include "tests/support/BleLinkRoute.h"
#include "tests/support/NewerFamily.h"
#include "tests/support/OneRobotBleBackend.h"
#include "tests/support/RecordingConnectionDelegate.h"

#include <memory>
#include <string>

namespace kuldar::test {

// A newer-family robot link over the real Bluetooth LE platform, a fake backend and a main queue
// on virtual time. The platform's callback is routed to the link the way the core routes it.
// Writes with response wait for completeWrite, so that a test can watch a frame between pieces.
class BleLinkRig {
public:
    static constexpr const char* kApiService = NewerFamily::kApiService;
    static constexpr const char* kApi = NewerFamily::kApi;
    static constexpr const char* kShell = NewerFamily::kShell;
    static constexpr const char* kDfuService = NewerFamily::kDfuService;
    static constexpr const char* kDfuInfo = NewerFamily::kDfuInfo;
    static constexpr const char* kAntiDos = NewerFamily::kAntiDos;
    static constexpr const char* kDiscoveryString = NewerFamily::kDiscoveryString;

    BleLinkRig()
    {
        Bthp_installBackend(&backend);
        connection = std::make_unique<BtLeConnection>(&delegate, RadioDescriptor::forToyType(NewerFamily::kToyType),
                                                      kDiscoveryString);
    }
    ~BleLinkRig() { connection.reset(); }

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
    OneRobotBleBackend backend{{{kApiService, {kApi, kShell}}, {kDfuService, {kDfuInfo, kAntiDos}}},
                               OneRobotBleBackend::WriteCompletion::Manual};
    RecordingConnectionDelegate delegate;
    std::unique_ptr<BtLeConnection> connection;

private:
    BleLinkRoute route_{queue, [this] { return connection.get(); }};
};

}  // namespace kuldar::test
