/*
 * Sets up the process for one test and keeps what the core reports, so a test can send a text,
 * move time on and then compare. The constructor installs the queue, the configuration and the
 * simulated robots before it starts the core, and the destructor takes them down after stopping
 * it. Reports arrive through static callbacks, which find the living rig through current() and
 * append to its lists under a mutex. The reading methods hand out copies of those lists, so a test
 * may look while another thread reports.
 */
#pragma once

// A started link core driven only through the flat interface, over the real Bluetooth platforms
// and the simulated robots, on virtual time. Records what the core reports to the host.
#include "link/bridge/KCB.h"
#include "link/init/LinkConfiguration.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kuldar::test {

// Unlock codes of the tests' own; the robots are told the same.
inline LinkConfiguration bridgeTestConfiguration()
{
    LinkConfiguration configuration;
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::FirstGeneration, {0x31, 0x32, 0x33, 0x34, 0x35});
    // The two codes share no byte (0x40 to 0x51 and 0x60 to 0x71), so one used in place of the
    // other cannot match by chance.
    std::vector<uint8_t> newer(18);
    std::vector<uint8_t> vtr(18);
    for (uint8_t i = 0; i < 18; ++i) {
        newer[i] = static_cast<uint8_t>(0x40 + i);
        vtr[i] = static_cast<uint8_t>(0x60 + i);
    }
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::NewerFamily, newer);
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::Vtr, vtr);
    configuration.setScrambleMask(0x3A);
    return configuration;
}

// Takes the codes back out of the configuration instead of listing them again, so the core and the
// robots cannot drift apart.
inline SimUnlockCodes bridgeTestUnlockCodes()
{
    using Code = LinkConfiguration::UnlockCode;
    const LinkConfiguration configuration = bridgeTestConfiguration();
    return SimUnlockCodes{configuration.unlockCode(Code::FirstGeneration), configuration.unlockCode(Code::NewerFamily),
                          configuration.unlockCode(Code::Vtr)};
}

inline std::string discoveryStringOf(const SimRobot& robot)
{
    // The two kinds of link have their own string formats; the classic one is built without a
    // signal strength.
    if (robot.model().isClassic()) return ClassicDiscoveryString::build(robot.name(), robot.identifier());
    return BleDiscoveryString::build(robot.name(), robot.rssi(), robot.identifier());
}

// What one Mesk callback brought. The text is a copy, so it outlasts the core's string; the sender
// is null when the core speaks for itself.
struct HostMessage {
    void* sender = nullptr;
    std::string text;
    bool operator==(const HostMessage&) const = default;
};

// The callback fills this by position, so the fields must keep their order.
struct HostResponse {
    void* toy = nullptr;
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    std::vector<uint8_t> data;
    uint8_t sourceId = 0;
};

struct HostFailure {
    void* toy = nullptr;
    uint8_t deviceId = 0;
    uint8_t commandId = 0;
    uint8_t responseCode = 0;
    uint8_t sourceId = 0;
};

// One rig at a time: it sets the main queue, the platform singletons and the configuration for the
// whole process.
class BridgeRig {
public:
    // With start, the core is started and the host's three callbacks are registered.
    explicit BridgeRig(bool start = true)
    {
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        LinkConfiguration::install(bridgeTestConfiguration());
        world = std::make_unique<SimulatedRobots>();
        world->setUnlockCodes(bridgeTestUnlockCodes());
        world->install();
        // Set before the start, so a report made while the core starts already finds its rig.
        current() = this;
        if (start) startCore();
    }

    ~BridgeRig()
    {
        // The core is stopped first, and what it left on the queue then runs while the rig and the
        // robots still exist. After that current() is cleared, so a late report is dropped instead
        // of reaching a dying rig.
        KCB_final();
        queue.runUntilIdle();
        current() = nullptr;
        world.reset();
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        LinkConfiguration::install(LinkConfiguration());
        // The queue is a member and dies with the rig, so no pointer to it may stay installed.
        MainQueue::install(nullptr);
    }

    // The static callbacks and the main queue hold addresses inside the rig, so a copy would not
    // receive anything.
    BridgeRig(const BridgeRig&) = delete;
    BridgeRig& operator=(const BridgeRig&) = delete;

    int32_t startCore()
    {
        // The order matters: without a started core, registering a callback answers
        // KCB_NotStarted.
        const int32_t result = KCB_init();
        registerCallbacks();
        return result;
    }

    static void registerCallbacks()
    {
        KCB_setMeskCallback(&BridgeRig::meskCallback);
        KCB_addCommandFailedCallback(&BridgeRig::commandFailedCallback);
        KCB_addApiResponseCallback(&BridgeRig::apiResponseCallback);
    }

    // Sends the text and returns the result; the reply, when asked for, is what the core returned.
    int32_t send(void* object, const std::string& text, std::string* reply = nullptr)
    {
        char* out = nullptr;
        uint32_t length = 0;
        const int32_t result = KCB_sendMesk(object, text.c_str(), reply ? &out : nullptr, reply ? &length : nullptr);
        if (reply) {
            *reply = out ? std::string(out, length) : std::string();
            // Also reached with a null pointer when there was no reply; the call answers that with
            // KCB_BadArgument, which is ignored here.
            KCB_freeString(out);
        }
        return result;
    }

    void* createToy()
    {
        void* toy = nullptr;
        EXPECT_EQ(KCB_createObject(&toy, KCB_ObjectToy), 0);
        return toy;
    }

    // A new robot connected to the simulated one, with virtual time run until it is ready.
    void* connect(const SimRobot& robot)
    {
        void* toy = createToy();
        EXPECT_EQ(send(toy, "b:connecttoyds(ds=" + discoveryStringOf(robot) + ";)"), 0);
        queue.advance(std::chrono::seconds(10));
        // A new robot has no earlier states, so the list must be exactly connecting, then ready.
        EXPECT_EQ(statesOf(toy), (std::vector<int>{1, 2}));
        return toy;
    }

    std::vector<HostMessage> messages() const
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<std::string> texts() const
    {
        // messages() locks for the copy alone. Taking the lock here as well would deadlock, since
        // the mutex is not recursive.
        std::vector<std::string> all;
        for (const auto& message : messages()) all.push_back(message.text);
        return all;
    }
    bool received(const std::string& text) const
    {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The states the robot reported, in order.
    std::vector<int> statesOf(void* toy) const
    {
        std::vector<int> states;
        for (const auto& message : messages()) {
            if (message.sender == toy && message.text.rfind("b:toychangedstate(state=", 0) == 0) {
                // The prefix is 24 characters long, so index 24 is the state's digit: "state=5"
                // gives 5. One digit is read, so a state of 10 would come out as 1.
                states.push_back(message.text[24] - '0');
            }
        }
        return states;
    }
    std::vector<HostResponse> responses() const
    {
        std::lock_guard lock(mutex_);
        return responses_;
    }
    std::vector<HostFailure> failures() const
    {
        std::lock_guard lock(mutex_);
        return failures_;
    }
    // Empties the three lists but not the log; a test that needs a fresh log clears it separately.
    void clearRecords()
    {
        std::lock_guard lock(mutex_);
        messages_.clear();
        responses_.clear();
        failures_.clear();
    }

    bool loggedError(const std::string& line) const
    {
        const auto errors = log.errors();
        return std::find(errors.begin(), errors.end(), "*** ERROR *** " + line) != errors.end();
    }
    bool loggedInfo(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::find(infos.begin(), infos.end(), line) != infos.end();
    }

    static int meskCallback(void* sender, const char* text)
    {
        BridgeRig* rig = current();
        if (!rig) return 0;
        HostMessage message{sender, text};
        {
            // The lock ends before onMesk is called. The hook may call the core, which can report
            // again on this same thread and would then wait for itself.
            std::lock_guard lock(rig->mutex_);
            rig->messages_.push_back(message);
        }
        if (rig->onMesk) rig->onMesk(message);
        return 0;
    }

    static int apiResponseCallback(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data,
                                   uint32_t length, uint8_t sourceId)
    {
        BridgeRig* rig = current();
        if (!rig) return 0;
        std::lock_guard lock(rig->mutex_);
        // The bytes are copied because the pointer is the caller's; a length of 0 gives an empty
        // vector, also with a null pointer.
        rig->responses_.push_back({toy, deviceId, commandId, std::vector<uint8_t>(data, data + length), sourceId});
        return 0;
    }

    static int commandFailedCallback(void* toy, uint8_t deviceId, uint8_t commandId, uint8_t responseCode,
                                     uint8_t sourceId)
    {
        BridgeRig* rig = current();
        if (!rig) return 0;
        std::lock_guard lock(rig->mutex_);
        rig->failures_.push_back({toy, deviceId, commandId, responseCode, sourceId});
        return 0;
    }

    ManualQueue queue;
    LogCapture log;
    std::unique_ptr<SimulatedRobots> world;
    // Called after each Mesk text is recorded, on the thread the core reported on.
    std::function<void(const HostMessage&)> onMesk;

private:
    static BridgeRig*& current()
    {
        // The callbacks carry no context pointer, so the rig is found here. No lock guards it:
        // host threads must be joined before the rig goes.
        static BridgeRig* rig = nullptr;
        return rig;
    }

    mutable std::mutex mutex_;
    std::vector<HostMessage> messages_;
    std::vector<HostResponse> responses_;
    std::vector<HostFailure> failures_;
};

}  // namespace kuldar::test
