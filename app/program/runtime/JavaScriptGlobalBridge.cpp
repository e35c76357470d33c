/*
 * Gives a running program its timer functions on top of QTimer. A script's call goes through the
 * functions set by install() to intervalWithCallable(), which protects the callback and its
 * arguments from garbage collection and enters them with their timer in timeouts_. A firing leads
 * by id to fire(), which calls back into the script while the run is live. Clearing, the end of a
 * one-shot and cancelAll() meet in remove(), which lets go of the values and the timer; it must
 * come before the run releases its context.
 */
#include "app/program/runtime/JavaScriptGlobalBridge.h"

#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JscSupport.h"
#include "app/program/runtime/SerialQueue.h"

#include <JavaScriptCore/JavaScript.h>

#include <QTimer>

#include <chrono>
#include <climits>
#include <cmath>

namespace kuldar {

namespace {

void deleteTimer(QTimer* timer)
{
    // A timer may go from inside its own firing.
    timer->stop();
    // Deletion waits for the event loop; without the stop the timer could fire again until then.
    timer->deleteLater();
}

// The arguments after the callback and the delay.
std::vector<JSValueRef> furtherArguments(const std::vector<JSValueRef>& arguments)
{
    // With fewer than three arguments begin() + 2 could pass the end; setTimeout(f, 10, a, b)
    // yields a and b.
    if (arguments.size() < 3) return {};
    return {arguments.begin() + 2, arguments.end()};
}

}  // namespace

JavaScriptGlobalBridge::JavaScriptGlobalBridge(std::shared_ptr<SerialQueue> jsQueue, std::weak_ptr<JavaScriptRun> run)
    : jsQueue_(std::move(jsQueue)), run_(std::move(run))
{
}

JavaScriptGlobalBridge::~JavaScriptGlobalBridge() = default;

std::int64_t JavaScriptGlobalBridge::delayInNanoseconds(double msTimeout)
{
    const double nanoseconds = msTimeout * 1'000'000.0;
    if (!std::isfinite(nanoseconds) || nanoseconds <= 0) return 0;
    // A timer waits at most INT_MAX milliseconds.
    constexpr double longest = double(INT_MAX) * 1'000'000.0;
    // The cap comes before the cast, because casting a double beyond the range of int64 is
    // undefined.
    return static_cast<std::int64_t>(std::min(nanoseconds, longest));
}

void JavaScriptGlobalBridge::install(JSContextRef context)
{
    // The script's functions hold the bridge weakly, so they don't keep it alive and return
    // undefined once it is gone. The bridge must already be owned by a shared_ptr here, or the
    // reference is empty from the start.
    const std::weak_ptr<JavaScriptGlobalBridge> weakSelf = weak_from_this();
    const auto makeTimer = [weakSelf](bool isInterval) {
        return [weakSelf, isInterval](JSContextRef context, const std::vector<JSValueRef>& arguments, JSValueRef*) -> JSValueRef {
            const auto self = weakSelf.lock();
            if (!self) return JSValueMakeUndefined(context);
            JSValueRef callable = arguments.empty() ? JSValueMakeUndefined(context) : arguments[0];
            const double delay = arguments.size() < 2 ? 0.0 : jsc::toNumber(context, arguments[1]);
            const std::int64_t id = self->intervalWithCallable(context, callable, delay, furtherArguments(arguments), isInterval);
            return JSValueMakeNumber(context, double(id));
        };
    };
    const jsc::NativeFunction clear = [weakSelf](JSContextRef context, const std::vector<JSValueRef>& arguments,
                                                 JSValueRef*) -> JSValueRef {
        const auto self = weakSelf.lock();
        if (!self || arguments.empty()) return JSValueMakeUndefined(context);
        const double id = jsc::toNumber(context, arguments[0]);
        // NaN, infinities and huge numbers have no defined cast to int64 and are ignored. A
        // fraction is cut off: 2.7 clears timer 2.
        if (std::isfinite(id) && std::fabs(id) < 1.0e15) self->clearTimeout(context, static_cast<std::int64_t>(id));
        return JSValueMakeUndefined(context);
    };
    JSObjectRef global = jsc::globalObject(context);
    jsc::setProperty(context, global, "setTimeout", jsc::makeFunction(context, makeTimer(false)));
    jsc::setProperty(context, global, "setInterval", jsc::makeFunction(context, makeTimer(true)));
    jsc::setProperty(context, global, "clearTimeout", jsc::makeFunction(context, clear));
    jsc::setProperty(context, global, "clearInterval", jsc::makeFunction(context, clear));
}

std::int64_t JavaScriptGlobalBridge::intervalWithCallable(JSContextRef context, JSValueRef callable, double msTimeout,
                                                          std::vector<JSValueRef> arguments, bool isInterval)
{
    const std::int64_t id = ++timeoutCounter_;
    // The values stay the timer's until it goes, whatever the engine collects meanwhile.
    JSValueProtect(context, callable);
    for (JSValueRef argument : arguments) JSValueProtect(context, argument);

    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!isInterval);
    // Rounded up so that a timer never fires early by a fraction: 1.5 ms is 1,500,000 ns and
    // becomes 2 ms.
    const auto delay = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::nanoseconds(delayInNanoseconds(msTimeout)));
    timer->setInterval(delay);
    // Capturing this is enough, since the table owns the timer and stops it when its entry goes.
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { fire(id); });
    timeouts_.emplace(id, Timer{{timer, &deleteTimer}, callable, std::move(arguments), isInterval});
    timer->start();
    return id;
}

void JavaScriptGlobalBridge::clearTimeout(JSContextRef context, std::int64_t id)
{
    const auto timer = timeouts_.find(id);
    if (timer != timeouts_.end()) remove(context, timer);
}

void JavaScriptGlobalBridge::remove(JSContextRef context, std::map<std::int64_t, Timer>::iterator timer)
{
    // Without a context the values can't be unprotected; the entry and its timer still go.
    if (context) {
        JSValueUnprotect(context, timer->second.callable);
        for (JSValueRef argument : timer->second.arguments) JSValueUnprotect(context, argument);
    }
    timeouts_.erase(timer);
}

void JavaScriptGlobalBridge::fire(std::int64_t id)
{
    const auto run = run_.lock();
    auto timer = timeouts_.find(id);
    if (timer == timeouts_.end()) return;
    if (!run || !run->isLive()) return;
    JSContextRef context = run->context();
    // The callback may clear its own timer or make others: keep what the call needs.
    JSValueRef callable = timer->second.callable;
    const std::vector<JSValueRef> arguments = timer->second.arguments;
    const bool isInterval = timer->second.isInterval;
    if (jsc::isFunction(context, callable)) {
        run->check(jsc::call(context, callable, nullptr, arguments));
    } else {
        run->check(jsc::evaluate(context, jsc::toQString(context, callable), QString()));
    }
    if (isInterval || !run->context()) return;
    // Looked up again because the callback may have cleared this timer, leaving the old iterator
    // invalid. Ids aren't reused, so a hit is the same timer.
    timer = timeouts_.find(id);
    if (timer != timeouts_.end()) remove(run->context(), timer);
}

void JavaScriptGlobalBridge::cancel()
{
    // The task shares ownership of the bridge, so the table lasts until the queue gets to it.
    jsQueue_->post([self = shared_from_this()] { self->cancelAll(); });
}

void JavaScriptGlobalBridge::cancelAll()
{
    const auto run = run_.lock();
    JSContextRef context = run ? run->context() : nullptr;
    while (!timeouts_.empty()) remove(context, timeouts_.begin());
}

}  // namespace kuldar
