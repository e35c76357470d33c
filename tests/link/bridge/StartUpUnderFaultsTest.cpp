// Robots started as a host starts them, through the flat interface, against simulated robots of
// every model with their fault switches: whatever goes wrong during start-up, the robot ends
// ready, failed or disconnected within a bound, reports that end once, leaves no initialisation
// sequence or heartbeat behind, and connects again once the fault is gone. A radio drops packets:
// one answer lost, spoilt or refused still ends ready; a robot that never answers, or spoils the
// same request every time it is asked, ends failed.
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
    DropAnswer,         // the robot's answers are lost, from the nth on
    CorruptAnswer,      // a byte of the robot's answers is flipped, from the nth on
    RefusedWrite,       // writes with response are refused at once, from the nth write on
    WriteFailsLater,    // writes fail after the usual write time, from the nth write on
    StaysInBootloader,  // told to jump to its main application, it restarts in its bootloader
    AdapterOff,         // the adapter goes off as the robot takes its nth request (0: before connecting)
};

const char* nameOf(Fault fault)
{
    switch (fault) {
    case Fault::None: return "no fault";
    case Fault::DropAnswer: return "answer dropped";
    case Fault::CorruptAnswer: return "answer corrupted";
    case Fault::RefusedWrite: return "write refused";
    case Fault::WriteFailsLater: return "write failing later";
    case Fault::StaysInBootloader: return "stays in bootloader";
    case Fault::AdapterOff: return "adapter off";
    }
    return "";
}

constexpr int32_t kRuxel = 4;

// A fault that spoils this many answers or writes spoils every one a start-up makes.
constexpr int kAlways = static_cast<int>(kMostRequests);

// How a start-up must end.
enum class End {
    Ready,
    Failed,
    Once,  // ready, failed or disconnected, whichever: the fault is not the radio's to mend
};

// One start-up: the model, its fault, how many answers or writes in a row it spoils, the answer,
// write or request at which it strikes, and the request at which the robot drops the link.
struct Case {
    int32_t type = 0;
    Fault fault = Fault::None;
    int times = 1;
    std::optional<uint32_t> at;
    std::optional<uint32_t> linkLossAt;

    std::string describe() const
    {
        std::ostringstream text;
        text << "type " << type << ", " << nameOf(fault);
        if (times != 1) text << (times == kAlways ? " always" : " " + std::to_string(times) + " times");
        if (at) text << " at " << *at;
        if (linkLossAt) text << ", link lost at request " << *linkLossAt;
        return text.str();
    }

    bool spoilsAnswers() const { return fault == Fault::DropAnswer || fault == Fault::CorruptAnswer; }
    bool spoilsWrites() const { return fault == Fault::RefusedWrite || fault == Fault::WriteFailsLater; }

    // A fault that found nothing to spoil leaves a clean start-up. The classic robot's start-up
    // waits for nothing: it is ready unless its stream breaks, as a write failing later breaks it.
    // Ruxel writes its jump and goes on without the answer.
    End expected(bool classic, bool struck) const
    {
        if (linkLossAt || fault == Fault::StaysInBootloader || fault == Fault::AdapterOff) return End::Once;
        if (!struck || fault == Fault::None) return End::Ready;
        if (classic) return fault == Fault::WriteFailsLater ? End::Once : End::Ready;
        if (spoilsAnswers() && type == kRuxel) return End::Ready;
        return times == 1 ? End::Ready : End::Failed;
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
        outcome.struck = outcome.struck && (case_.linkLossAt || counterFaultStruck());
        if (outcome.problem.empty()) outcome.problem = connectAgain();
        return outcome;
    }

private:
    void prepare()
    {
        SimFaults& faults = robot_->faults();
        const int spared = case_.at ? static_cast<int>(*case_.at) - 1 : 0;
        switch (case_.fault) {
        case Fault::DropAnswer:
        case Fault::CorruptAnswer:
            faults.spareAnswers = spared;
            (case_.fault == Fault::DropAnswer ? faults.dropAnswers : faults.corruptAnswers) = case_.times;
            break;
        case Fault::RefusedWrite:
        case Fault::WriteFailsLater:
            faults.writeFault = case_.fault == Fault::RefusedWrite ? SimWriteFault::RefuseAtOnce : SimWriteFault::FailLater;
            faults.spareWrites = spared;
            faults.faultyWrites = case_.times;
            break;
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

    // A fault counted in answers or writes struck when it spoilt at least one of them.
    bool counterFaultStruck() const
    {
        const SimFaults& faults = robot_->faults();
        if (case_.spoilsAnswers()) return (faults.dropAnswers + faults.corruptAnswers) != case_.times;
        if (case_.spoilsWrites()) return faults.faultyWrites != case_.times;
        return true;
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
        switch (case_.expected(robot_->model().isClassic(), counterFaultStruck())) {
        case End::Ready: return states == States{1, 2} ? std::string() : "not ready";
        case End::Failed:
            if (std::count(states.begin(), states.end(), 3) == 1 && std::count(states.begin(), states.end(), 2) == 0) return {};
            return "not failed";
        case End::Once: return {};
        }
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
    const auto everyMoment = [&start](Case c, uint32_t first) {
        for (uint32_t at = first; at <= kMostRequests; ++at) {
            c.at = at;
            if (!start(c)) return;
        }
    };
    constexpr Fault kCounted[] = {Fault::DropAnswer, Fault::CorruptAnswer, Fault::RefusedWrite, Fault::WriteFailsLater};
    for (int32_t type = 1; type <= 16; ++type) {
        for (const Fault fault : {Fault::None, Fault::StaysInBootloader}) {
            start({type, fault, 1, std::nullopt, std::nullopt});
            for (uint32_t loss = 1; loss <= kMostRequests && start({type, fault, 1, std::nullopt, loss}); ++loss) {
            }
        }
        for (const Fault fault : kCounted) {
            everyMoment({type, fault, 1, std::nullopt, std::nullopt}, 1);
            if (fault != Fault::CorruptAnswer) everyMoment({type, fault, 3, std::nullopt, std::nullopt}, 1);
        }
        for (const Fault fault : {Fault::DropAnswer, Fault::RefusedWrite, Fault::WriteFailsLater}) {
            start({type, fault, kAlways, std::nullopt, std::nullopt});
            for (uint32_t loss = 1; loss <= kMostRequests && start({type, fault, kAlways, std::nullopt, loss}); ++loss) {
            }
        }
        everyMoment({type, Fault::AdapterOff, 1, std::nullopt, std::nullopt}, 0);
    }
}

}  // namespace
}  // namespace kuldar
