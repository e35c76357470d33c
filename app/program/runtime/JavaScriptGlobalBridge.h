#pragma once

#include "app/program/runtime/JscTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace kuldar {

class JavaScriptRun;
class SerialQueue;

// The timer functions of a running program: the globals setTimeout, setInterval, clearTimeout
// and clearInterval, backed by timers on the run's JavaScript queue. Ids are 1, 2, 3, ... per run,
// one counter for both kinds, and either clear function clears either kind.
//
// Everything but cancel() runs on the JavaScript queue, where the program calls the functions
// and the timers fire, so the table needs no lock.
class JavaScriptGlobalBridge : public std::enable_shared_from_this<JavaScriptGlobalBridge> {
public:
    JavaScriptGlobalBridge(std::shared_ptr<SerialQueue> jsQueue, std::weak_ptr<JavaScriptRun> run);
    ~JavaScriptGlobalBridge();
    JavaScriptGlobalBridge(const JavaScriptGlobalBridge&) = delete;
    JavaScriptGlobalBridge& operator=(const JavaScriptGlobalBridge&) = delete;

    // JavaScript queue: installs the four globals in the run's context.
    void install(JSContextRef context);
    // Any thread: queues on the JavaScript queue a task that cancels every pending timer. A
    // callback queued before it still runs; none fires after it.
    void cancel();

    // A new timer: the callback (a function, called with the arguments; anything else evaluated
    // as a script of its text), its delay in milliseconds (a delay that is no positive finite
    // number counts as 0) and whether it repeats. Returns its id.
    std::int64_t intervalWithCallable(JSContextRef context, JSValueRef callable, double msTimeout,
                                      std::vector<JSValueRef> arguments, bool isInterval);
    void clearTimeout(JSContextRef context, std::int64_t id);
    std::size_t pendingCount() const { return timeouts_.size(); }

    // The delay as the timer takes it: milliseconds x 1,000,000 in nanoseconds, 0 for what is no
    // positive finite number, capped at the longest a timer can wait.
    static std::int64_t delayInNanoseconds(double msTimeout);

private:
    struct Timer {
        std::unique_ptr<QTimer, void (*)(QTimer*)> timer;
        JSValueRef callable;
        std::vector<JSValueRef> arguments;
        bool isInterval;
    };

    void fire(std::int64_t id);
    void remove(JSContextRef context, std::map<std::int64_t, Timer>::iterator timer);
    void cancelAll();

    std::shared_ptr<SerialQueue> jsQueue_;
    std::weak_ptr<JavaScriptRun> run_;
    std::map<std::int64_t, Timer> timeouts_;
    std::int64_t timeoutCounter_ = 0;
};

}  // namespace kuldar
