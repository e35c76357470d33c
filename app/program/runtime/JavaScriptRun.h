#pragma once

#include "app/program/runtime/JavaScriptException.h"
#include "app/program/runtime/JscTypes.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace kuldar {

// The engine of one program run: its own context group (the virtual machine) and context, made,
// used and released on the run's JavaScript queue, so that no other thread ever waits for the
// program. Besides the engine it keeps the run's two flags that other threads read.
//
// Stopping is the one way in from outside while a script runs: the engine's execution time limit
// asks the run every 50 ms of script time whether to go on, and a stopped run ends the script
// there, endless loops included.
class JavaScriptRun {
public:
    // Called on the JavaScript queue for each exception the program raises while the run goes.
    using ExceptionReport = std::function<void(const JavaScriptException&)>;

    // Main thread, before the first run or transformer: starts the engine's main thread and its run
    // loop on the calling thread, which must be the application's (its event loop runs that loop).
    static void prepareEngine();

    // After prepareEngine, any thread: a machine made on a worker thread evaluates the script at
    // `scriptPath` (the canvas runtime) and goes. A process's first machine and first reading of
    // the script cost more than the later ones; a first run then finds them done. For a quiet
    // moment before the first run.
    static void warmUp(const QString& scriptPath);

    explicit JavaScriptRun(ExceptionReport report);
    ~JavaScriptRun();
    JavaScriptRun(const JavaScriptRun&) = delete;
    JavaScriptRun& operator=(const JavaScriptRun&) = delete;

    // JavaScript queue: makes the machine and the context; then context() is set until release().
    void createContext();
    JSGlobalContextRef context() const { return context_; }
    // JavaScript queue: the context and its machine go; every value the run kept must be let go
    // before.
    void release();

    // Any thread. From now on tasks of the run find it stopped and do nothing, and a script that
    // is running ends at the next check of the time limit.
    void stop();
    bool isStopped() const { return stopped_.load(); }
    // The context exists and the run was not stopped: work for the program may go ahead.
    bool isLive() const { return context_ && !isStopped(); }

    // Set by the first exception of the program, on the thread that raised it, before anyone hears
    // of it; cleared by the controller's stop.
    bool hasExceptioned() const { return hasExceptioned_.load(); }
    void clearException() { hasExceptioned_.store(false); }

    // JavaScript queue: why the canvas runtime could not be loaded into the context; empty when it
    // was.
    const QString& runtimeProblem() const { return runtimeProblem_; }
    void setRuntimeProblem(const QString& problem) { runtimeProblem_ = problem; }

    // The outcome of an evaluation or a call on the JavaScript queue: an exception of a run that
    // goes on sets hasExceptioned and is reported. Those of a stopped run (the end of a script
    // stopped in a loop among them) are nobody's business. True when there was an exception.
    bool check(const std::optional<JavaScriptException>& outcome);

private:
    static bool shouldTerminate(JSContextRef context, void* run);

    ExceptionReport report_;
    JSContextGroupRef group_ = nullptr;
    JSGlobalContextRef context_ = nullptr;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> hasExceptioned_{false};
    QString runtimeProblem_;
};

}  // namespace kuldar
