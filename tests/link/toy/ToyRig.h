/*
 * Wires one recorded robot object to a simulated world and tears it down again. Building a ToyRig
 * installs its queue, configuration and callbacks process-wide; connect() then hands the robot
 * object a discovery string and runs the queue. Platform events come back through the static
 * callbacks, which find the rig through current() and pass link events on only if they belong to
 * the robot object's present link. What the robot object reports ends up in the vectors of
 * RecordedToy, where tests read it. Because the installed state is shared, only one rig may live
 * at a time.
 */
#pragma once

// Robot objects reached through the real Bluetooth LE and classic platforms over the simulated
// robots, with both platform callbacks routed to the robot objects the way the core routes them.
// Everything runs on virtual time.
#include "link/init/LinkConfiguration.h"
#include "link/platform/BleDiscoveryString.h"
#include "link/platform/BtPlatform.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Btp.h"
#include "link/platform/Bthp.h"
#include "link/platform/ClassicDiscoveryString.h"
#include "link/platform/ManualQueue.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "link/toy/Toy.h"
#include "tests/support/BleLinkRoute.h"
#include "tests/support/ClassicLinkRoute.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kuldar::test {

// Codes and a mask of the tests' own; the robots are told the same codes.
inline LinkConfiguration toyTestConfiguration()
{
    LinkConfiguration configuration;
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::FirstGeneration, {0x11, 0x22, 0x33, 0x44, 0x55});
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::NewerFamily,
                                {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C,
                                 0x2D, 0x2E, 0x2F, 0x30, 0x31});
    configuration.setUnlockCode(LinkConfiguration::UnlockCode::Vtr,
                                {'v', 't', 'r', '-', 't', 'e', 's', 't', '-', 'c', 'o', 'd', 'e', '-', '0', '0',
                                 '0', '1'});
    configuration.setScrambleMask(0x5C);
    return configuration;
}

inline SimUnlockCodes simUnlockCodes(const LinkConfiguration& configuration)
{
    using Code = LinkConfiguration::UnlockCode;
    // The order matters: the codes share one type, so two swapped entries would still compile and
    // the robots would expect the wrong code.
    return SimUnlockCodes{configuration.unlockCode(Code::FirstGeneration), configuration.unlockCode(Code::NewerFamily),
                          configuration.unlockCode(Code::Vtr)};
}

// One robot object with what it reported.
struct RecordedToy {
    // The robot object keeps this address in its subscriptions and sink, so a RecordedToy must
    // stay where it was built; moving it would leave events going to the old place.
    RecordedToy()
    {
        toy->ChangedState.subscribe(this, &RecordedToy::changedState);
        toy->ReceivedResponse.subscribe(this, &RecordedToy::receivedResponse);
        toy->CommandFailed.subscribe(this, &RecordedToy::commandFailed);
        toy->setHostMessageSink([this](Toy&, const std::string& text) { hostMessages.push_back(text); });
    }

    void changedState(Toy&, const Toy::ChangedStateEventArgs& args) { states.push_back(args.state); }
    void receivedResponse(Toy&, const Toy::ReceivedResponseEventArgs& args) { packets.push_back(args.packet); }
    void commandFailed(Toy&, const Toy::CommandFailedEventArgs& args) { failures.push_back(args); }

    std::unique_ptr<Toy> toy = std::make_unique<Toy>();
    std::vector<int32_t> states;
    std::vector<Packet> packets;
    std::vector<Toy::CommandFailedEventArgs> failures;
    std::vector<std::string> hostMessages;
};

class ToyRig {
public:
    explicit ToyRig(const LinkConfiguration& configuration = toyTestConfiguration())
    {
        // The members, the robot object among them, are already built when this body runs, so
        // Toy's constructor cannot count on the queue or the configuration installed here.
        MainQueue::install(&queue);
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        // Set before the callbacks are registered, since they are plain functions that reach the
        // rig only through this pointer.
        current() = this;
        LinkConfiguration::install(configuration);
        Bthp_setCallback(&ToyRig::bleCallback);
        Btp_setCallback(&ToyRig::classicCallback);
        world = std::make_unique<SimulatedRobots>();
        world->setUnlockCodes(simUnlockCodes(configuration));
        world->install();
    }
    ~ToyRig()
    {
        // The robot object goes first, while the simulated world, the queue and the recording
        // vectors still exist, because destroying it takes its link down and that may still need
        // them. The process-wide settings are put back last.
        robot.toy.reset();
        world.reset();
        BthPlatform::instance().resetForTesting();
        BtPlatform::instance().resetForTesting();
        LinkConfiguration::install(LinkConfiguration());
        current() = nullptr;
        MainQueue::install(nullptr);
    }
    ToyRig(const ToyRig&) = delete;
    ToyRig& operator=(const ToyRig&) = delete;

    static std::string discoveryString(const SimRobot& robot)
    {
        // Only the Bluetooth LE form carries the signal strength; the classic one is built from
        // name and identifier.
        if (robot.model().isClassic()) return ClassicDiscoveryString::build(robot.name(), robot.identifier());
        return BleDiscoveryString::build(robot.name(), robot.rssi(), robot.identifier());
    }

    // Connects the robot object to the simulated robot and lets virtual time run.
    int32_t connect(const SimRobot& simRobot, std::chrono::steady_clock::duration time = std::chrono::seconds(10))
    {
        // This result is taken before any virtual time has passed, so it tells only how the start
        // went. How the connection ended has to be read from the robot object's states.
        const int32_t result = robot.toy->connect(discoveryString(simRobot));
        queue.advance(time);
        return result;
    }

    // The info lines that equal one of the texts, in the order logged.
    std::vector<std::string> loggedAmong(const std::vector<std::string>& texts) const
    {
        // Whole lines are compared, not parts of them, and a line logged twice is returned twice,
        // so callers can check both order and repeats.
        std::vector<std::string> found;
        for (const auto& line : log.infos())
            if (std::find(texts.begin(), texts.end(), line) != texts.end()) found.push_back(line);
        return found;
    }
    bool logged(const std::string& line) const { return !loggedAmong({line}).empty(); }
    bool loggedError(const std::string& line) const
    {
        // The error prefix is added here, so callers pass the bare text. The list is kept in a
        // local so that both iterators belong to the same one.
        const auto errors = log.errors();
        return std::find(errors.begin(), errors.end(), "*** ERROR *** " + line) != errors.end();
    }
    // The platform heartbeat was switched off last, as often as on.
    bool heartbeatOff() const
    {
        // The last line starting with "btle-heartbeat" decides: on, off, on gives false. A log
        // with no such line counts as off.
        std::string last;
        for (const auto& line : log.infos())
            if (line.rfind("btle-heartbeat", 0) == 0) last = line;
        return last.empty() || last == "btle-heartbeat off";
    }

    // The queue and the log are declared first so that they are built before the world and the
    // robot object and outlive them.
    ManualQueue queue;
    LogCapture log;
    std::unique_ptr<SimulatedRobots> world;
    RecordedToy robot;

private:
    static ToyRig*& current()
    {
        // A static inside the function needs no definition in a source file, and the returned
        // reference lets the constructor and destructor assign it.
        static ToyRig* rig = nullptr;
        return rig;
    }

    Toy* toyFor(void* peripheral) const
    {
        // Gives null when the robot object is destroyed, has no link, or has moved on to another
        // peripheral, so late events of a replaced link are dropped. A null peripheral is turned
        // away first, as it would otherwise match a link that has none yet.
        Toy* toy = robot.toy.get();
        if (!toy || peripheral == nullptr || !toy->connection()) return nullptr;
        return toy->connection()->platformPeripheral() == peripheral ? toy : nullptr;
    }

    static int bleCallback(int code, void* object, const Bthp_CallbackArgs* args)
    {
        ToyRig* rig = current();
        if (!rig) return 0;
        // Handled before the peripheral is looked up: the heartbeat goes to the robot object
        // whichever peripheral is given.
        if (code == Bthp_OpHeartbeat) return rig->robot.toy ? rig->robot.toy->handleHeartbeat() : 0;
        if (code == Bthp_OpPeripheralStatus) {
            const int32_t state = BleLinkRoute::linkState(args->status);
            // The robot object hears of the change before the peripheral is destroyed, as toyFor
            // still has to match it. The destruction does not depend on a match, so the peripheral
            // of a replaced link or a destroyed robot object is released too.
            if (Toy* toy = rig->toyFor(object)) toy->handleStateChange(state);
            if (state == Connection::Disconnected) Bthp_destroyPeripheral(object);
            return 0;
        }
        Toy* toy = rig->toyFor(object);
        if (!toy) return 0;
        switch (code) {
        case Bthp_OpCharacteristicDiscovered:
            return toy->handleCharacteristicDiscovered(args->serviceUuid, args->characteristicUuid);
        case Bthp_OpWriteDone:
        case Bthp_OpWriteFailed: return toy->handleCharacteristicWritten(args->hash, code == Bthp_OpWriteDone);
        case Bthp_OpValue: return toy->handleCharacteristicUpdated(args->hash, args->bytes, args->length);
        case Bthp_OpNotifyDone:
        // Both outcomes go on alike; the robot object is not told whether switching notifications
        // worked.
        case Bthp_OpNotifyFailed: return toy->handleOptionsUpdated(args->hash);
        default: return 0;
        }
    }

    static int classicCallback(int code, void* object, const Btp_CallbackArgs* args)
    {
        ToyRig* rig = current();
        Toy* toy = rig ? rig->toyFor(object) : nullptr;
        if (!toy) return 0;
        switch (code) {
        case Btp_OpPeripheralStatus: {
            const std::optional<int32_t> state = ClassicLinkRoute::linkState(args->status);
            // Some statuses have no matching link state; those are passed over with 0.
            return state ? toy->handleStateChange(*state) : 0;
        }
        case Btp_OpBytesReceived: toy->handleAPIDataReceived(args->bytes, args->length); return 0;
        // This callback passes on no characteristic hash, so 0 stands in its place, and a result
        // of 0 counts as a successful write.
        case Btp_OpWriteDone: return toy->handleCharacteristicWritten(0, args->result == 0);
        default: return 0;
        }
    }
};

}  // namespace kuldar::test
