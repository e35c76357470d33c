/*
 * Takes the user's code from text to a running script and keeps feeding it events until it is
 * stopped. Building queues the engine set-up first, so the transformed code, evaluated by a later
 * task of the same serial queue, finds the canvas runtime in place. Once the program is loaded, a
 * pending start is taken by either the timer or a sensor packet. Robot events, completions and
 * packets then become queued calls of _Canvas functions, while exceptions and console output
 * travel back to the delegate on the main thread. The state that threads have in common sits in
 * Shared, which queued work holds in place of the controller.
 */
#include "app/program/runtime/JavaScriptController.h"

#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Resources.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptGlobalBridge.h"
#include "app/program/runtime/JavaScriptNativeBridge.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JavaScriptTransformer.h"
#include "app/program/runtime/JscSupport.h"
#include "app/program/runtime/SerialQueue.h"
#include "app/program/runtime/WrapperProgramRobot.h"
#include "app/robot/JavaScriptControllerDelegate.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyConformance.h"
#include "link/platform/MainQueue.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"

#include <JavaScriptCore/JavaScript.h>

#include <QFile>

#include <atomic>

namespace kuldar {

// The run's state that the JavaScript queue, the packet queue and the callers of robot events
// share with the main thread.
struct JavaScriptController::Shared {
    // The palette starts as an empty vector, not as a null pointer, so processPacket can
    // dereference it before the program has named any colour.
    Shared(bool isCharging, JavaScriptRun::ExceptionReport report)
        : jsQueue(std::make_shared<SerialQueue>(jsQueueLabel)),
          run(std::make_shared<JavaScriptRun>(std::move(report))),
          robotCharging(isCharging),
          colorPalette(std::make_shared<const std::vector<CanvasColorMatch::Entry>>())
    {
    }

    // Two conditions, because they change at different moments: an exception makes this false at
    // once on the raising thread, while programExecuting stays true until the main thread sets it.
    bool isProgramExecuting() const { return programExecuting.load() && !run->hasExceptioned(); }

    void publishPalette(std::vector<CanvasColorMatch::Entry> palette)
    {
        colorPalette.store(std::make_shared<const std::vector<CanvasColorMatch::Entry>>(std::move(palette)));
    }

    // Queues a task for the JavaScript queue; it runs only while the run is live.
    void onJsQueue(std::function<void(JavaScriptRun&)> task) const
    {
        // The task holds the run itself, so the run outlives whatever is still queued, even when
        // the controller has gone. Whether it is live is asked at the task's turn, not at posting,
        // so calls queued before a stop fall away.
        jsQueue->post([run = run, task = std::move(task)] {
            if (run->isLive()) task(*run);
        });
    }

    void invokeCanvasFunction(const QString& name, const QVariantList& arguments) const
    {
        // The arguments cross over as plain Qt values and become script values only inside the
        // task, because the context is used on the JavaScript queue alone.
        onJsQueue([name, arguments](JavaScriptRun& run) {
            JSContextRef context = run.context();
            JSValueRef canvas = jsc::property(context, jsc::globalObject(context), "_Canvas");
            std::vector<JSValueRef> values;
            for (const QVariant& argument : arguments) values.push_back(jsc::fromVariant(context, argument));
            run.check(jsc::call(context, jsc::property(context, canvas, name.toUtf8().constData()), canvas, values));
        });
    }

    // The packet's sensor object made directly in the script's engine, without plain data between.
    void sendSensorObject(const SensorObject& sensors) const
    {
        onJsQueue([sensors](JavaScriptRun& run) {
            JSContextRef context = run.context();
            JSObjectRef object = JSObjectMake(context, nullptr, nullptr);
            for (const SensorObject::Member& member : sensors) {
                JSValueRef value = JSValueMakeNumber(context, member.values[0]);
                // A member with a count of 0 is a bare number, taken from values[0]. With a count
                // of 3 it becomes an object whose fields keys[0] to keys[2] hold values[0] to
                // values[2], and the number made above is dropped.
                if (member.count > 0) {
                    JSObjectRef fields = JSObjectMake(context, nullptr, nullptr);
                    for (int i = 0; i < member.count; ++i)
                        jsc::setProperty(context, fields, member.keys[std::size_t(i)], JSValueMakeNumber(context, member.values[std::size_t(i)]));
                    value = fields;
                }
                jsc::setProperty(context, object, member.name, value);
            }
            JSValueRef canvas = jsc::property(context, jsc::globalObject(context), "_Canvas");
            run.check(jsc::call(context, jsc::property(context, canvas, "onSensorData"), canvas, {object}));
        });
    }

    void start()
    {
        // Forgets the held colour, so that one already reported before the start can fire for the
        // started program: with 3 held, a confident 3 gives no event, but after this reset it
        // does.
        currentColorIndex.store(-1);
        invokeCanvasFunction(QStringLiteral("start"), {});
    }

    // Packet queue: one packet of the robot. One that came while the program executed is stored,
    // even when the queue, behind on a busy computer, takes it after the program has ended, and
    // reaches the program with its colour event while the program still runs; the first one after
    // the program loaded starts it. Otherwise a valid colour reading goes to the main thread for
    // the robot manager.
    void processPacket(const KDRSensorReadings& packet, bool cameWhileExecuting, const std::weak_ptr<JavaScriptController>& controller)
    {
        const RobotSensorDataContainer container(packet);
        const RobotColorData& color = *container.colorData;
        if (!cameWhileExecuting) {
            // An invalid reading ends here without troubling the main thread.
            if (!color.isValid) return;
            MainQueue::shared().post([controller, color = container.colorData] {
                if (const auto self = controller.lock()) self->passColorToRobotManager(*color);
            });
            return;
        }
        // Stored before the check below, which asks about the present: a packet that came during
        // the program is kept even if the program has ended since, but is no longer delivered.
        RobotSensorData::saveSensorData(container);
        if (!isProgramExecuting()) return;
        // Queued ahead of the colour event, so the program has this packet's readings by the time
        // its onColor call runs.
        sendSensorObject(container.sensorObject());
        // The palette of this moment: a new one replaces it as a whole, and this walk ends on it.
        const auto palette = colorPalette.load();
        // With index 4 in the palette and -1 held, a 4 at confidence 0.9 fires and is held. A
        // second 4 fires nothing and stays held. A 7 that is not in the palette sets the held
        // index back to -1, and the next confident 4 fires again.
        const CanvasColorMatch match = CanvasColorMatch::match(*palette, color.index, color.confidence, currentColorIndex.load());
        currentColorIndex.store(match.heldIndex);
        if (match.event) invokeCanvasFunction(QStringLiteral("onEvent"), {QStringLiteral("onColor"), match.event->eventData()});
        // The exchange hands true to one taker only. If the timer has fired first, this reads
        // false and the packet is an ordinary one.
        if (startPending.exchange(false)) {
            // Queued behind this packet's own calls; the timer is the main thread's to stop.
            start();
            // Stopping the timer may come late without harm: if it fires before this task's turn,
            // it finds startPending already false.
            MainQueue::shared().post([controller] {
                if (const auto self = controller.lock()) self->startTimer_.stop();
            });
        }
    }

    const std::shared_ptr<SerialQueue> jsQueue;
    const std::shared_ptr<JavaScriptRun> run;
    std::atomic<bool> robotCharging;
    std::atomic<bool> programExecuting{false};
    // Whoever takes the pending start first (the timer or a packet) starts the program: once.
    std::atomic<bool> startPending{false};
    std::atomic<std::int32_t> currentColorIndex{-1};
    std::atomic<std::shared_ptr<const std::vector<CanvasColorMatch::Entry>>> colorPalette;
};

JavaScriptController::Environment JavaScriptController::Environment::application()
{
    return {&JavaScriptTransformer::sharedInstance(), &CanvasAudioPlayer::sharedInstance(),
            Resources::path(QStringLiteral("vm/canvas.bundle.js"))};
}

std::shared_ptr<JavaScriptController> JavaScriptController::make(std::shared_ptr<KuldarQuevToy> robot, bool isCharging,
                                                                 JavaScriptControllerDelegate* delegate,
                                                                 Environment environment)
{
    // Plain new, since the constructor is private and out of reach for make_shared.
    std::shared_ptr<JavaScriptController> controller(
        new JavaScriptController(std::move(robot), isCharging, delegate, std::move(environment)));
    // A separate step after construction, because weak_from_this yields an empty pointer until a
    // shared_ptr owns the object, and build hands such pointers to the bridges and the exception
    // report.
    controller->build(isCharging);
    return controller;
}

// The unnamed flag is the charging state; it is used by build, which receives it from make.
JavaScriptController::JavaScriptController(std::shared_ptr<KuldarQuevToy> robot, bool, JavaScriptControllerDelegate* delegate,
                                           Environment environment)
    : environment_(std::move(environment)), delegate_(delegate), robot_(std::move(robot))
{
}

void JavaScriptController::build(bool isCharging)
{
    JavaScriptRun::prepareEngine();
    // The run sets hasExceptioned on the raising thread before the report is queued, so that the
    // rest of that task sees it at once.
    shared_ = std::make_shared<Shared>(isCharging, [weakSelf = weak_from_this()](const JavaScriptException& exception) {
        MainQueue::shared().post([weakSelf, exception] {
            if (const auto self = weakSelf.lock()) self->handleException(exception);
        });
    });
    packetQueue_ = std::make_shared<SerialQueue>(packetQueueLabel);
    globalBridge_ = std::make_shared<JavaScriptGlobalBridge>(shared_->jsQueue, shared_->run);
    // The bridges get weak pointers to the controller, which owns them; strong ones would form a
    // cycle and keep the controller alive. The palette callback holds Shared instead, so it can
    // publish without the controller.
    toyBridge_ = std::make_shared<JavaScriptToyBridge>(JavaScriptToyBridge::Run{
        WrapperProgramRobot::make(robot_), weak_from_this(),
        RobotTypeDictionary::programTypeForType(delegate_ ? delegate_->robotType() : 0),
        [shared = shared_](std::vector<CanvasColorMatch::Entry> palette) { shared->publishPalette(std::move(palette)); }});
    nativeBridge_ = std::make_shared<JavaScriptNativeBridge>(weak_from_this());
    // Comes last, since the queued task takes its own share of the three bridges made above.
    loadCanvasRuntime();
}

void JavaScriptController::loadCanvasRuntime()
{
    shared_->jsQueue->post([run = shared_->run, global = globalBridge_, toy = toyBridge_, native = nativeBridge_,
                            path = environment_.canvasRuntimePath] {
        // A stop that came before this task's turn leaves the engine unmade.
        if (run->isStopped()) return;
        run->createContext();
        JSContextRef context = run->context();
        // The native objects go in before the runtime script is evaluated, so its top-level code
        // can already find them.
        global->install(context);
        toy->install(context);
        native->install(context);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Only noted on the run here. It reaches the user when a program is started, through
            // evaluateProgram; an idle runtime reports nothing.
            run->setRuntimeProblem(QStringLiteral("The program runtime %1 could not be read: %2").arg(path, file.errorString()));
            return;
        }
        // The runtime's own faults are no exceptions of the program: they keep every program of
        // the run from starting.
        if (const auto exception = jsc::evaluate(context, QString::fromUtf8(file.readAll()), QString())) {
            run->setRuntimeProblem(QStringLiteral("The program runtime %1 failed to load: %2").arg(path, exception->text));
        } else if (!JSValueIsObject(context, jsc::property(context, jsc::globalObject(context), "_Canvas"))) {
            run->setRuntimeProblem(QStringLiteral("The program runtime %1 does not define _Canvas.").arg(path));
        }
    });
}

JavaScriptController::~JavaScriptController()
{
    // Does nothing after stopProgram. The main-queue reports still waiting hold weak pointers,
    // which no longer lock, so the delegate hears nothing from here on.
    tearDown();
    // The packet queue's thread closes its own store connection before it ends.
    packetQueue_->post([] { SensorStore::closeThreadConnection(); });
}

// --- Starting ---

void JavaScriptController::startProgram(const QString& code)
{
    if (stopped_) return;
    // The weak pointer lets a result that arrives after the controller has gone reach no one; one
    // that arrives after a stop is turned away in transformed.
    environment_.transformer->load(code, [weakSelf = weak_from_this()](const std::optional<QString>& transformedCode,
                                                                       const std::optional<QString>& errorMessage,
                                                                       std::int64_t line, std::int64_t column) {
        if (const auto self = weakSelf.lock()) self->transformed(transformedCode, errorMessage, line, column);
    });
}

void JavaScriptController::transformed(const std::optional<QString>& code, const std::optional<QString>& errorMessage,
                                       std::int64_t line, std::int64_t column)
{
    if (stopped_) return;
    if (code) {
        evaluateProgram(*code);
        return;
    }
    // The transformer's positions are already the user's.
    reportProgramError(errorMessage.value_or(QString()), programErrorCode, line, column);
}

void JavaScriptController::evaluateProgram(const QString& code)
{
    // The first task of the program on its own queue: its top-level code may run as long as it
    // likes without holding up the window.
    shared_->onJsQueue([weakSelf = weak_from_this(), code](JavaScriptRun& run) {
        // Set, if at all, by the task loadCanvasRuntime queued earlier on this same queue, so the
        // answer is final by now. The fault has no place in the user's code, hence the position
        // -1, -1.
        if (!run.runtimeProblem().isEmpty()) {
            MainQueue::shared().post([weakSelf, problem = run.runtimeProblem()] {
                if (const auto self = weakSelf.lock()) self->reportProgramError(problem, programErrorCode, -1, -1);
            });
            return;
        }
        JSContextRef context = run.context();
        if (run.check(jsc::evaluate(context, code, sourceUrl))) return;
        // The evaluation can return without an exception of its own although the run has recorded
        // one or has been stopped meanwhile; load must not be called then.
        if (run.hasExceptioned() || !run.isLive()) return;
        JSValueRef canvas = jsc::property(context, jsc::globalObject(context), "_Canvas");
        run.check(jsc::call(context, jsc::property(context, canvas, "load"), canvas, {}));
    });
}

void JavaScriptController::onLoaded()
{
    if (stopped_) return;
    // The delegate hears of the program before the start is made pending, so neither the timer nor
    // a packet can start it ahead of this report.
    if (delegate_) delegate_->jsControllerDidStartProgram(this);
    // Set before the timer is armed. A packet handled 40 ms later takes the flag and starts the
    // program; the timer's own exchange at 1500 ms would then read false.
    shared_->startPending.store(true);
    startTimer_.start(startDelay, [this] {
        if (shared_->startPending.exchange(false)) doStartProgram();
    });
}

void JavaScriptController::doStartProgram()
{
    if (!stopped_) shared_->start();
}

// --- Stopping ---

void JavaScriptController::willStopProgram()
{
    // Passes on the wish to stop and leaves the run untouched; the tearing down happens in
    // stopProgram.
    if (delegate_) delegate_->jsControllerDoStopProgram(this);
}

void JavaScriptController::stopProgram()
{
    if (stopped_) return;
    startTimer_.stop();
    // Withdrawn as well as the timer, because the packet queue may be handling a packet right now
    // and would otherwise take the pending start.
    shared_->startPending.store(false);
    robot_.reset();
    tearDown();
    shared_->run->clearException();
    environment_.audioPlayer->stopPlaying();
    environment_.transformer->clear();
    // Told last, when the engine's end is queued and the sound stopped. The early return above
    // makes this one report per controller, however often stop is called.
    if (delegate_) delegate_->jsControllerDidStopProgram(this);
}

void JavaScriptController::tearDown()
{
    // shared_ is null until build has made it, and stopped_ marks a run already torn down; the
    // bridges are reset below, so a second pass would call through null pointers.
    if (!shared_ || stopped_) return;
    stopped_ = true;
    // The timers go on the JavaScript queue before the engine does: their values are the
    // engine's.
    globalBridge_->cancel();
    globalBridge_.reset();
    toyBridge_->cancel();
    toyBridge_.reset();
    nativeBridge_->cancel();
    nativeBridge_.reset();
    // A script running now ends at the engine's next check; every task after it does nothing.
    shared_->run->stop();
    // Queued rather than called, so the engine is released on the queue that made it, behind the
    // tasks already waiting. The task's share of the run lets this happen after the controller is
    // destroyed.
    shared_->jsQueue->post([run = shared_->run] { run->release(); });
}

bool JavaScriptController::hasReceivedException() const
{
    // shared_ is kept after a stop, so the question may still be asked then.
    return shared_->run->hasExceptioned();
}

void JavaScriptController::setRobot(const std::shared_ptr<KuldarQuevToy>& robot)
{
    robot_ = robot;
}

void JavaScriptController::setProgramExecuting(bool executing)
{
    shared_->programExecuting.store(executing);
}

bool JavaScriptController::isProgramExecuting() const
{
    return shared_->isProgramExecuting();
}

// --- Reports ---

void JavaScriptController::handleException(const JavaScriptException& exception)
{
    if (stopped_) return;
    auto [line, column] = exception.positionIn(sourceUrl);
    // A position found in the user's source, or an exception raised under its name, is in terms of
    // the transformed code and is mapped back to what the user wrote. Other exceptions keep the
    // position as it came.
    if (line != -1 || column != -1 || exception.sourceUrl == sourceUrl) {
        const auto original = environment_.transformer->originalPositionFor(line, column);
        line = original[0];
        column = original[1];
    }
    reportProgramError(exception.text, programErrorCode, line, column);
}

void JavaScriptController::receivedProgramError(const Error& error)
{
    if (stopped_) return;
    reportProgramError(error.message(), error.code(), -1, -1);
}

void JavaScriptController::reportProgramError(const QString& message, std::int64_t code, std::int64_t line,
                                              std::int64_t column)
{
    if (delegate_) delegate_->jsControllerDidReceiveProgramError(this, message, code, line, column);
}

void JavaScriptController::consoleLinesWritten(const ProgramConsoleLines& lines)
{
    if (!stopped_ && delegate_ && !lines.isEmpty()) delegate_->jsControllerDidWriteToConsole(this, lines);
}

void JavaScriptController::startLoadingMatrixAnimationsWithFramesCount(std::uint64_t framesCount)
{
    if (delegate_) delegate_->jsControllerDidStartLoadingMatrixAnimations(this, framesCount);
}

// --- Calls into the program ---

void JavaScriptController::invokeCanvasFunction(const QString& name, const QVariantList& arguments)
{
    shared_->invokeCanvasFunction(name, arguments);
}

void JavaScriptController::onEvent(const QString& name, const std::optional<QVariant>& data)
{
    // Without data the list has one element, so _Canvas.onEvent receives the name alone and not a
    // null second argument.
    invokeCanvasFunction(QStringLiteral("onEvent"), data ? QVariantList{name, *data} : QVariantList{name});
}

void JavaScriptController::collisionDetected()
{
    onEvent(QStringLiteral("onCollision"));
}

void JavaScriptController::batteryStateChanged(bool charging)
{
    // The exchange returns the former state, so only a change becomes an event: built with
    // charging true, a report of true is silent and a following false gives onNotCharging. Being
    // atomic, it also lets just one of two threads reporting the same change through.
    if (shared_->robotCharging.exchange(charging) == charging) return;
    onEvent(charging ? QStringLiteral("onCharging") : QStringLiteral("onNotCharging"));
}

void JavaScriptController::gyroMaxReceived()
{
    onEvent(QStringLiteral("onGyroMax"));
}

void JavaScriptController::irMessageReceived(std::int64_t channel)
{
    // Sent as qlonglong so that the variant holds the same type on every platform, whichever
    // built-in type std::int64_t stands for there.
    onEvent(QStringLiteral("onIRMessage"), QVariant::fromValue(static_cast<qlonglong>(channel)));
}

void JavaScriptController::playAnimationComplete()
{
    invokeCanvasFunction(QStringLiteral("onAnimationFinished"));
}

void JavaScriptController::matrixTextComplete()
{
    invokeCanvasFunction(QStringLiteral("onMatrixTextFinished"));
}

void JavaScriptController::matrixAnimationsSaved()
{
    invokeCanvasFunction(QStringLiteral("onMatrixAnimationsSaved"));
}

void JavaScriptController::magnetometerComplete(std::int64_t result)
{
    invokeCanvasFunction(QStringLiteral("onMagnetometerCalibrated"), {QVariant::fromValue(static_cast<qlonglong>(result))});
}

void JavaScriptController::nativeAudioComplete()
{
    invokeCanvasFunction(QStringLiteral("onNativeAudioFinished"));
}

void JavaScriptController::driveToDistanceComplete()
{
    invokeCanvasFunction(QStringLiteral("onDriveToDistanceFinished"));
}

void JavaScriptController::rollForTimeComplete()
{
    invokeCanvasFunction(QStringLiteral("onRollForTimeFinished"));
}

// --- Sensor packets ---

void JavaScriptController::setColorPalette(std::vector<CanvasColorMatch::Entry> palette)
{
    shared_->publishPalette(std::move(palette));
}

std::int32_t JavaScriptController::currentColorIndex() const
{
    return shared_->currentColorIndex.load();
}

void JavaScriptController::sensorDataReceived(const KDRSensorReadings& packet)
{
    // One serial queue keeps the packets' order, and so the order of their _Canvas calls.
    packetQueue_->post([shared = shared_, controller = weak_from_this(), packet, executing = shared_->isProgramExecuting()] {
        shared->processPacket(packet, executing, controller);
    });
}

void JavaScriptController::passColorToRobotManager(const RobotColorData& color)
{
    // robot_ is empty after stopProgram, so a reading that was still on its way to the main thread
    // is dropped here, as is one from a toy without colour detection notifications.
    if (!delegate_ || !robot_ || !toyConformsTo<KDRSensorEnableColorDetectionNotify>(robot_->toy().get())) return;
    delegate_->sendColorData(color);
    if (delegate_->colorDetectionEnabled()) delegate_->setRobotMainLED(color.uiColor(), false);
}

}  // namespace kuldar
