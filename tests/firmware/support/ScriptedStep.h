#pragma once

// A step that does what its script says, one entry per perform (the last entry repeats), and
// reports into a shared journal that outlives it.
#include "firmware/engine/Step.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace firmware_updater::test {

// Raised by the test to finish the steps that wait for it.
struct Trigger {
    Event<Trigger, EventArgs> fired;
    void fire() { fired.raise(*this, EventArgs{}); }
};

struct Act {
    enum class Kind { succeed, fail, wait, raise, succeedThenRaise, succeedOnTrigger, failOnTrigger, waitingThenWait };
    Kind kind = Kind::succeed;
    int32_t code = 0;
    bool fatal = false;
};

inline Act succeeds() { return {Act::Kind::succeed}; }
inline Act fails(int32_t code, bool fatal) { return {Act::Kind::fail, code, fatal}; }
inline Act waits() { return {Act::Kind::wait}; }
inline Act raises() { return {Act::Kind::raise}; }
// Breaks the rule that step code touches nothing after reporting, in the one way that cannot be
// caught at compile time: an exception on the way out.
inline Act succeedsThenRaises() { return {Act::Kind::succeedThenRaise}; }
inline Act succeedsOnTrigger() { return {Act::Kind::succeedOnTrigger}; }
inline Act failsOnTrigger(int32_t code, bool fatal) { return {Act::Kind::failOnTrigger, code, fatal}; }
inline Act reportsWaiting() { return {Act::Kind::waitingThenWait}; }

// What happened to every scripted step of a test: "perform A", "destroy A", ...
using Journal = std::shared_ptr<std::vector<std::string>>;

class ScriptedStep : public Step {
public:
    struct Options {
        std::chrono::seconds timeout{5};
        bool imageData = false;
        bool raiseOnTimeout = false;
        Trigger* trigger = nullptr;
    };

    ScriptedStep(std::string label, std::vector<Act> script, Journal journal, Options options)
        : Step(options.timeout), label_(std::move(label)), script_(std::move(script)),
          journal_(std::move(journal)), options_(options)
    {
    }
    ~ScriptedStep() override
    {
        unsubscribe();
        journal_->push_back("destroy " + label_);
    }

    std::string name() const override { return label_; }
    bool handlesImageData() const override { return options_.imageData; }

    void perform() override
    {
        Step::perform();
        journal_->push_back("perform " + label_);
        const Act act = script_.empty() ? succeeds() : script_[std::min(performs_++, script_.size() - 1)];
        switch (act.kind) {
        case Act::Kind::succeed:
            succeed();
            return;
        case Act::Kind::fail:
            fail(act.code, act.fatal);
            return;
        case Act::Kind::raise:
            throw std::runtime_error("scripted failure of " + label_);
        case Act::Kind::succeedThenRaise:
            succeed();
            throw std::runtime_error("scripted failure after success");
        case Act::Kind::waitingThenWait:
            notifyWaiting();
            return;
        case Act::Kind::succeedOnTrigger:
        case Act::Kind::failOnTrigger:
            pending_ = act;
            options_.trigger->fired.subscribe(this, &ScriptedStep::onTrigger);
            return;
        case Act::Kind::wait:
            return;
        }
    }

    void handleTimeout() override
    {
        journal_->push_back("timeout " + label_);
        unsubscribe();
        if (options_.raiseOnTimeout) {
            throw std::runtime_error("scripted time-out failure of " + label_);
        }
        Step::handleTimeout();
    }

private:
    void onTrigger(Trigger&, const EventArgs&)
    {
        unsubscribe();
        if (pending_.kind == Act::Kind::succeedOnTrigger) {
            succeed();
        } else {
            fail(pending_.code, pending_.fatal);
        }
    }

    void unsubscribe()
    {
        if (options_.trigger != nullptr) {
            options_.trigger->fired.unsubscribe(this, &ScriptedStep::onTrigger);
        }
    }

    std::string label_;
    std::vector<Act> script_;
    std::size_t performs_ = 0;
    Journal journal_;
    Options options_;
    Act pending_;
};

}  // namespace firmware_updater::test
