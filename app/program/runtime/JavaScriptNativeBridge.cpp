/*
 * Builds the _Native object through which a script reaches its JavaScriptController. Calls arrive
 * on the JavaScript queue, where their arguments are turned into text, and return without waiting
 * for the main thread. The effect follows as a task on the main queue, which looks up controller_
 * there and does nothing when the controller is gone; reading and resetting that field on one
 * thread spares it a lock. The console sink is process-wide instead, and guarded by a mutex.
 */
#include "app/program/runtime/JavaScriptNativeBridge.h"

#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JscSupport.h"
#include "link/platform/MainQueue.h"

#include <JavaScriptCore/JavaScript.h>

#include <mutex>

namespace kuldar {

namespace {

std::mutex consoleMutex;
JavaScriptNativeBridge::ConsoleSink consoleSink;

void writeToSink(const QString& text)
{
    // Held during the call too, so lines of several runs reach the sink one at a time; a sink must
    // not call setConsoleSink() itself, as the mutex isn't recursive.
    const std::lock_guard lock(consoleMutex);
    if (consoleSink) consoleSink(text);
}

QString firstText(JSContextRef context, const std::vector<JSValueRef>& arguments)
{
    return arguments.empty() ? QString() : jsc::toQString(context, arguments[0]);
}

// The end of a sound or a speech: the program hears of it whatever happened, after any error
// but a cancelled request.
CanvasAudioPlayer::Completion audioCompletion(const std::weak_ptr<JavaScriptController>& weakController)
{
    // Refers to the controller directly, not through the bridge, so an end that comes after
    // cancel() is still delivered while the controller lives.
    return [weakController](const std::optional<Error>& error) {
        const auto controller = weakController.lock();
        if (!controller) return;
        if (error && error->code() != CanvasAudioPlayer::RequestCancelled) controller->receivedProgramError(*error);
        controller->nativeAudioComplete();
    };
}

}  // namespace

void JavaScriptNativeBridge::setConsoleSink(ConsoleSink sink)
{
    const std::lock_guard lock(consoleMutex);
    consoleSink = std::move(sink);
}

JavaScriptNativeBridge::JavaScriptNativeBridge(std::weak_ptr<JavaScriptController> controller)
    : controller_(std::move(controller))
{
}

void JavaScriptNativeBridge::install(JSContextRef context)
{
    const std::weak_ptr<JavaScriptNativeBridge> weakSelf = weak_from_this();
    // A function of _Native that queues the controller's work on the main queue.
    const auto queued = [weakSelf](std::function<void(JavaScriptController&)> work) -> jsc::NativeFunction {
        return [weakSelf, work](JSContextRef context, const std::vector<JSValueRef>&, JSValueRef*) -> JSValueRef {
            if (const auto self = weakSelf.lock()) self->onMain(work);
            return JSValueMakeUndefined(context);
        };
    };
    const auto audio = [weakSelf](void (JavaScriptNativeBridge::*request)(const QString&)) -> jsc::NativeFunction {
        return [weakSelf, request](JSContextRef context, const std::vector<JSValueRef>& arguments, JSValueRef*) -> JSValueRef {
            // Converted here because the script's values belong to the JavaScript queue; only the
            // QString crosses to the main thread.
            const QString text = firstText(context, arguments);
            MainQueue::shared().post([weakSelf, request, text] {
                if (const auto self = weakSelf.lock()) (self.get()->*request)(text);
            });
            return JSValueMakeUndefined(context);
        };
    };
    JSObjectRef native = jsc::makeObject(
        context,
        {{"getTimeSlice", [](JSContextRef context, const std::vector<JSValueRef>&,
                             JSValueRef*) -> JSValueRef { return JSValueMakeNumber(context, timeSlice); }},
         {"onLoaded", queued([](JavaScriptController& controller) { controller.onLoaded(); })},
         {"onStarted", queued([](JavaScriptController& controller) { controller.onStarted(); })},
         {"onConsoleLog", [weakSelf](JSContextRef context, const std::vector<JSValueRef>& arguments, JSValueRef*) -> JSValueRef {
              const QString text = firstText(context, arguments);
              // Comes before the bridge is looked up, so the sink hears the line even when the
              // bridge is gone.
              writeToSink(text);
              const QString level = arguments.size() > 1 ? jsc::toQString(context, arguments[1]) : QStringLiteral("log");
              if (const auto self = weakSelf.lock()) self->writeToConsole(level, text);
              return JSValueMakeUndefined(context);
          }},
         {"playSound", audio(&JavaScriptNativeBridge::playSound)},
         {"speak", audio(&JavaScriptNativeBridge::speak)},
         {"exitProgram", queued([](JavaScriptController& controller) { controller.willStopProgram(); })}});
    jsc::setProperty(context, jsc::globalObject(context), "_Native", native);
}

void JavaScriptNativeBridge::cancel()
{
    // The script's functions stay installed: later calls still queue their work, which then finds
    // no controller.
    controller_.reset();
}

void JavaScriptNativeBridge::writeToConsole(const QString& level, const QString& text)
{
    // The buffer is used from two threads, add() here and take() on the main one. When add()
    // returns false, no delivery is queued for this line.
    if (!console_.add(level, text)) return;
    // The queued work holds the bridge.
    onMain([this](JavaScriptController& controller) { controller.consoleLinesWritten(console_.take()); });
}

void JavaScriptNativeBridge::onMain(std::function<void(JavaScriptController&)> work)
{
    MainQueue::shared().post([self = shared_from_this(), work = std::move(work)] {
        if (const auto controller = self->controller_.lock()) work(*controller);
    });
}

void JavaScriptNativeBridge::playSound(const QString& name)
{
    const auto controller = controller_.lock();
    // Tested when the request runs, not when the script made it: if the program has stopped in
    // between, nothing plays and no completion follows.
    if (!controller || !controller->isProgramExecuting()) return;
    controller->audioPlayer().playSoundEffect(name, true, audioCompletion(controller));
}

void JavaScriptNativeBridge::speak(const QString& text)
{
    const auto controller = controller_.lock();
    if (!controller || !controller->isProgramExecuting()) return;
    // A speak() without an argument arrives as an empty text and is still handed to the player.
    controller->audioPlayer().speakText(text, true, audioCompletion(controller));
}

}  // namespace kuldar
