// Robots started as a host starts them, through the flat interface, against simulated robots of
// every model with their fault switches: whatever goes wrong during start-up, the robot ends
// ready, failed or disconnected within a bound, reports that end once, leaves no initialisation
// sequence or heartbeat behind, and connects again once the fault is gone.
#include "link/bridge/ConvenienceBridge.h"
#include "link/platform/BthPlatform.h"
#include "tests/link/bridge/BridgeRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::BridgeRig;
using States = std::vector<int>;

// Time a start-up may take to come to its end under any fault, a robot that keeps restarting in
// its bootloader included: shorter than the application's connect watchdog.
constexpr auto kBound = 10s;
// Time watched after the end, in which nothing more may happen.
constexpr auto kQuiet = 10s;
// Moments of a start-up are counted in requests the robot takes (each link brought up, service
// discovery, write, read and notification switch); no model's start-up takes this many.
constexpr uint32_t kMostRequests = 100;

enum class Fault {
    None,
    DropAnswer,        // the robot's nth answer is lost
    CorruptAnswer,     // a byte of the robot's nth answer is flipped
    RefusedWrites,     // every write with response is refused at once
    WritesFailLater,   // every write with response fails after the usual write time
    StaysInBootloader, // told to jump to its main application, it restarts in its bootloader
    AdapterOff,        // the adapter goes off as the robot takes its nth request (0: before connecting)
};

const char* nameOf(Fault fault)
{
    switch (fault) {
    case Fault::None: return "no fault";
    case Fault::DropAnswer: return "answer dropped";
    case Fault::CorruptAnswer: return "answer corrupted";
    case Fault::RefusedWrites: return "writes refused";
    case Fault::WritesFailLater: return "writes failing later";
    case Fault::StaysInBootloader: return "stays in bootloader";
    case Fault::AdapterOff: return "adapter off";
    }
    return "";
}

// One start-up: the model, its fault, the answer or request at which the fault strikes, and the
// request at which the robot drops the link.
struct Case {
    int32_t type = 0;
    Fault fault = Fault::None;
    std::optional<uint32_t> at;
    std::optional<uint32_t> linkLossAt;

    std::string describe() const
    {
        std::ostringstream text;
        text << "type " << type << ", " << nameOf(fault);
        if (at) text << " at " << *at;
        if (linkLossAt) text << ", link lost at request " << *linkLossAt;
        return text.str();
    }
};

struct Outcome {
    bool struck = true;  // the fault and the link loss found their moment before the end
    States states;
    std::string problem;  // empty when the start-up ended as it must
};

// One start-up of one simulated robot through a freshly started core.
class StartUp {
public:
    explicit StartUp(const Case& c) : case_(c), robot_(rig_.world->addRobot(c.type)) { prepare(); }

    Outcome run()
    {
        connect();
        Outcome outcome;
        outcome.struck = strikeAtItsRequest();
        outcome.problem = runToEnd() ? checkEnd() : "no end within the bound";
        outcome.states = rig_.statesOf(handle_);
        if (outcome.problem.empty()) outcome.problem = checkQuiet(outcome.states);
        outcome.struck = outcome.struck && !answerFaultUnused();
        if (outcome.problem.empty()) outcome.problem = connectAgain();
        return outcome;
    }

private:
    void prepare()
    {
        SimFaults& faults = robot_->faults();
        switch (case_.fault) {
        case Fault::DropAnswer:
            faults.spareAnswers = static_cast<int>(*case_.at) - 1;
            faults.dropAnswers = 1;
            break;
        case Fault::CorruptAnswer:
            faults.spareAnswers = static_cast<int>(*case_.at) - 1;
            faults.corruptAnswers = 1;
            break;
        case Fault::RefusedWrites: faults.writeFault = SimWriteFault::RefuseAtOnce; break;
        case Fault::WritesFailLater: faults.writeFault = SimWriteFault::FailLater; break;
        case Fault::StaysInBootloader:
            robot_->setApplication(SimApplication::Bootloader);
            faults.stayInBootloader = true;
            break;
        default: break;
        }
    }

    void connect()
    {
        handle_ = rig_.createToy();
        rig_.send(handle_, "b:connecttoyds(ds=" + test::discoveryStringOf(*robot_) + ";)");
    }

    bool answerFaultUnused() const
    {
        return robot_->faults().dropAnswers != 0 || robot_->faults().corruptAnswers != 0;
    }

    // Lets time run a millisecond at a time until the robot takes the request at which the
    // adapter goes off or the link drops. False when the start-up came to its end first.
    bool strikeAtItsRequest()
    {
        const bool adapterOff = case_.fault == Fault::AdapterOff;
        const std::optional<uint32_t> at = adapterOff ? case_.at : case_.linkLossAt;
        if (!at) return true;
        for (auto waited = 0ms; waited < kBound; waited += 1ms) {
            if (ended()) return false;
            if (robot_->requestCount() >= *at) {
                adapterOff ? rig_.world->setAdapterPowered(false) : robot_->dropLink();
                return true;
            }
            rig_.queue.advance(1ms);
        }
        return false;
    }

    std::shared_ptr<Toy> toy() const
    {
        const auto bridge = ConvenienceBridge::instance();
        return bridge ? bridge->toy(handle_) : nullptr;
    }

    // Ready, failed or disconnected, with no sequence running and the heartbeat off.
    bool ended() const
    {
        const States states = rig_.statesOf(handle_);
        if (states.empty() || (states.back() != 0 && states.back() != 2 && states.back() != 3)) return false;
        const auto robot = toy();
        return !(robot && robot->isInitializing()) && BthPlatform::instance().heartbeatUsage() == 0;
    }

    bool runToEnd()
    {
        for (auto waited = 0ms; waited < kBound; waited += 100ms) {
            if (ended()) return true;
            rig_.queue.advance(100ms);
        }
        return ended();
    }

    std::string checkEnd() const
    {
        const States states = rig_.statesOf(handle_);
        if (states.front() != 1 || std::count(states.begin(), states.end(), 1) != 1) return "not connecting once first";
        if (std::count(states.begin(), states.end(), 3) > 1) return "failed more than once";
        if (std::count(states.begin(), states.end(), 0) > 1) return "disconnected more than once";
        return {};
    }

    std::string checkQuiet(const States& atTheEnd)
    {
        rig_.queue.advance(kQuiet);
        States after = rig_.statesOf(handle_);
        // A ready robot whose link breaks afterwards is an ordinary disconnect: the classic robot
        // is ready before its one start-up write has gone.
        if (atTheEnd.back() == 2 && after.size() == atTheEnd.size() + 1 && after.back() == 0) after.pop_back();
        if (after != atTheEnd) return "states went on after the end: " + testing::PrintToString(after);
        const auto robot = toy();
        if (robot && robot->isInitializing()) return "a sequence is left running";
        if (BthPlatform::instance().heartbeatUsage() != 0) return "the heartbeat is left on";
        return {};
    }

    // The host lets the robot object go and starts a new one against the mended robot.
    std::string connectAgain()
    {
        robot_->faults() = SimFaults{};
        robot_->setApplication(SimApplication::Main);
        rig_.world->setAdapterPowered(true);
        rig_.queue.advance(1s);
        KCB_destroyObject(handle_, KCB_ObjectToy);
        rig_.queue.runUntilIdle();
        connect();
        rig_.queue.advance(kBound);
        const States again = rig_.statesOf(handle_);
        return again == States{1, 2} ? std::string() : "connecting again gave " + testing::PrintToString(again);
    }

    Case case_;
    BridgeRig rig_;
    std::shared_ptr<SimRobot> robot_;
    void* handle_ = nullptr;
};

// Every model under every fault; a fault that strikes at a numbered moment is tried at each
// moment from the first until the start-up ends before that moment comes. The link is also lost
// at each moment of the start-ups with no fault and with the faults that last the whole start-up.
TEST(StartUpUnderFaults, EveryModelEndsOnceAndConnectsAgain)
{
    const auto start = [](const Case& c) {
        const Outcome outcome = StartUp(c).run();
        if (!outcome.problem.empty()) {
            ADD_FAILURE() << c.describe() << ": " << outcome.problem << ", states "
                          << testing::PrintToString(outcome.states);
        }
        return outcome.struck;
    };
    for (int32_t type = 1; type <= 16; ++type) {
        for (const Fault fault : {Fault::None, Fault::RefusedWrites, Fault::WritesFailLater, Fault::StaysInBootloader}) {
            start({type, fault, std::nullopt, std::nullopt});
            for (uint32_t loss = 1; loss <= kMostRequests && start({type, fault, std::nullopt, loss}); ++loss) {
            }
        }
        for (const Fault fault : {Fault::DropAnswer, Fault::CorruptAnswer}) {
            for (uint32_t at = 1; at <= kMostRequests && start({type, fault, at, std::nullopt}); ++at) {
            }
        }
        for (uint32_t at = 0; at <= kMostRequests && start({type, Fault::AdapterOff, at, std::nullopt}); ++at) {
        }
    }
}

}  // namespace
}  // namespace kuldar
