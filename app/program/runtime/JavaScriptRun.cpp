#include "app/program/runtime/JavaScriptRun.h"

#include "app/program/runtime/JscSupport.h"

#include <JavaScriptCore/JavaScript.h>

#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <mutex>

// The engine exports its execution time limit without declaring it in its public headers.
extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef context, void* data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, JSShouldTerminateCallback callback,
                                                   void* data);
}

// The engine's own start on the main thread, exported without a public header: it takes the calling
// thread for the main one and makes that thread's run loop the engine's main run loop. The C API never
// calls it; an embedder must.
namespace WTF {
void initializeMainThread();
}

namespace kuldar {

namespace {

// Seconds of script time between two questions whether the run goes on: the longest a stopped
// program keeps running.
constexpr double stopCheckInterval = 0.05;

}  // namespace

void JavaScriptRun::prepareEngine()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        // Without it the engine has no main run loop, and the first full collection its timers start
        // (on whichever thread the collected machine lives) dereferences the missing loop when it makes
        // the memory pressure handler: minutes after a program, on an idle runtime's thread.
        WTF::initializeMainThread();
        JSContextGroupRelease(JSContextGroupCreate());
    });
}

void JavaScriptRun::warmUp(const QString& scriptPath)
{
    QThreadPool::globalInstance()->start(
        [scriptPath] {
            QFile file(scriptPath);
            if (!file.open(QIODevice::ReadOnly)) return;
            JavaScriptRun run([](const JavaScriptException&) {});
            run.createContext();
            // What the script's top level raises without a run's bridges matters to nobody here.
            jsc::evaluate(run.context(), QString::fromUtf8(file.readAll()), QString());
            run.release();
        },
        QThread::LowPriority);
}

JavaScriptRun::JavaScriptRun(ExceptionReport report) : report_(std::move(report)) {}

JavaScriptRun::~JavaScriptRun()
{
    release();
}

void JavaScriptRun::createContext()
{
    if (context_) return;
    group_ = JSContextGroupCreate();
    context_ = JSGlobalContextCreateInGroup(group_, nullptr);
    JSContextGroupSetExecutionTimeLimit(group_, stopCheckInterval, &JavaScriptRun::shouldTerminate, this);
}

void JavaScriptRun::release()
{
    if (context_) JSGlobalContextRelease(context_);
    if (group_) JSContextGroupRelease(group_);
    context_ = nullptr;
    group_ = nullptr;
}

void JavaScriptRun::stop()
{
    stopped_.store(true);
}

bool JavaScriptRun::check(const std::optional<JavaScriptException>& outcome)
{
    if (!outcome) return false;
    if (isStopped()) return true;
    hasExceptioned_.store(true);
    if (report_) report_(*outcome);
    return true;
}

bool JavaScriptRun::shouldTerminate(JSContextRef context, void* data)
{
    const auto* run = static_cast<const JavaScriptRun*>(data);
    if (run->isStopped()) return true;
    // The limit holds for one stretch only: set it again to be asked again.
    JSContextGroupSetExecutionTimeLimit(JSContextGetGroup(context), stopCheckInterval, &JavaScriptRun::shouldTerminate, data);
    return false;
}

}  // namespace kuldar

