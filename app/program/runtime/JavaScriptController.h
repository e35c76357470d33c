#pragma once

#include "app/program/runtime/CanvasColorMatch.h"
#include "app/program/runtime/JavaScriptToyBridge.h"
#include "app/robot/ProgramConsoleLine.h"
#include "app/robot/ProgramController.h"
#include "link/platform/MainQueueTimer.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

class CanvasAudioPlayer;
class JavaScriptControllerDelegate;
class JavaScriptGlobalBridge;
class JavaScriptNativeBridge;
class JavaScriptRun;
class JavaScriptTransformer;
class RobotColorData;
class SerialQueue;
struct JavaScriptException;

// The runtime of one program run, or the idle runtime between runs. It owns a JavaScript engine
// on a serial queue of its own ("com.kuldar.trov.js"), the run's native objects (_Toy, _Native
// and the timer functions) and the start timer; it loads the canvas runtime script into the
// engine, hands the user's code to the transformer, evaluates the result, and from then on is
// the only way by which robot events, sensor packets and completions reach the program: it calls
// the functions of the global _Canvas that the canvas runtime defines. Its reports go to the
// delegate, the robot manager.
//
// Threads: the engine is made, and every script of the run (the canvas runtime, the program's
// top-level code, every _Canvas call and timer callback) runs, on the JavaScript queue, never on
// the main thread, so a program stuck in a loop neither freezes the window nor keeps Stop from
// working: stopProgram ends it. Sensor packets go through a serial packet queue of their own, in
// order. The reports, the start timer and the robot are the main thread's.
class JavaScriptController : public ProgramController,
                             public JavaScriptToyBridgeDelegate,
                             public std::enable_shared_from_this<JavaScriptController> {
public:
    static inline const QString jsQueueLabel = QStringLiteral("com.kuldar.trov.js");
    static inline const QString packetQueueLabel = QStringLiteral("com.kuldar.trov.sensors");
    // The only mark by which positions of the user's code are recognised.
    static inline const QString sourceUrl = QStringLiteral("user-program");
    static constexpr std::int64_t programErrorCode = 30000;
    static constexpr std::chrono::milliseconds startDelay{1500};

    // What a controller works with.
    struct Environment {
        JavaScriptTransformer* transformer = nullptr;
        CanvasAudioPlayer* audioPlayer = nullptr;
        QString canvasRuntimePath;
        // The shared transformer and audio player, and the shipped canvas runtime.
        static Environment application();
    };

    // Builds the runtime: the engine, the native objects and the canvas runtime are set up on
    // the JavaScript queue. The delegate, when given, must outlive the controller.
    static std::shared_ptr<JavaScriptController> make(std::shared_ptr<KuldarQuevToy> robot, bool isCharging,
                                                      JavaScriptControllerDelegate* delegate,
                                                      Environment environment = Environment::application());
    ~JavaScriptController() override;
    JavaScriptController(const JavaScriptController&) = delete;
    JavaScriptController& operator=(const JavaScriptController&) = delete;

    // --- The robot manager's operations (main thread unless said otherwise) ---
    void startProgram(const QString& code) override;
    // Tears the run down, then reports jsControllerDidStopProgram. Only the first call does
    // anything; work of the run that is queued or running meanwhile does nothing.
    void stopProgram() override;
    bool hasReceivedException() const override;
    void setRobot(const std::shared_ptr<KuldarQuevToy>& robot) override;
    std::shared_ptr<KuldarQuevToy> robot() const { return robot_; }
    void setProgramExecuting(bool executing) override;
    // Any thread: the robot manager's executing state and no exception of this run.
    bool isProgramExecuting() const;
    // Any thread.
    void sensorDataReceived(const KDRSensorReadings& packet) override;

    // --- Robot events and completions (any thread): each queues one _Canvas call ---
    void collisionDetected() override;
    void batteryStateChanged(bool charging) override;
    void gyroMaxReceived() override;
    void irMessageReceived(std::int64_t channel) override;
    void playAnimationComplete() override;
    void matrixTextComplete() override;
    void matrixAnimationsSaved() override;
    void magnetometerComplete(std::int64_t result) override;
    void nativeAudioComplete();
    void driveToDistanceComplete() override;
    void rollForTimeComplete() override;

    // --- For the bridges ---
    // Main thread: the program is loaded; its start follows startDelay later, or at the first
    // sensor packet while it executes, whichever comes first.
    void onLoaded();
    void onStarted() {}
    void willStopProgram();
    // Main thread: what the program wrote to its console since the last delivery.
    void consoleLinesWritten(const ProgramConsoleLines& lines);
    void receivedProgramError(const Error& error) override;
    void startLoadingMatrixAnimationsWithFramesCount(std::uint64_t framesCount) override;
    // Any thread: the colours the program listens for, replaced as a whole.
    void setColorPalette(std::vector<CanvasColorMatch::Entry> palette);
    CanvasAudioPlayer& audioPlayer() const { return *environment_.audioPlayer; }

    // Any thread: queues on the JavaScript queue the call of the named _Canvas function, read
    // when the call runs; after stopProgram it does nothing.
    void invokeCanvasFunction(const QString& name, const QVariantList& arguments = {});
    void onEvent(const QString& name, const std::optional<QVariant>& data = std::nullopt);
    std::int32_t currentColorIndex() const;

private:
    JavaScriptController(std::shared_ptr<KuldarQuevToy> robot, bool isCharging, JavaScriptControllerDelegate* delegate,
                         Environment environment);
    void build(bool isCharging);
    void loadCanvasRuntime();
    void transformed(const std::optional<QString>& code, const std::optional<QString>& errorMessage, std::int64_t line,
                     std::int64_t column);
    void evaluateProgram(const QString& code);
    void doStartProgram();
    void handleException(const JavaScriptException& exception);
    void reportProgramError(const QString& message, std::int64_t code, std::int64_t line, std::int64_t column);
    // Main thread: a colour reading while no program executes.
    void passColorToRobotManager(const RobotColorData& color);
    // Ends the engine and the bridges: on stop, or when the controller goes without one.
    void tearDown();

    // What the run's other threads share with the main thread; they never hold the controller
    // itself, which so always goes on the main thread.
    struct Shared;

    Environment environment_;
    JavaScriptControllerDelegate* delegate_;
    std::shared_ptr<KuldarQuevToy> robot_;
    // Set by stopProgram: the run's context is gone for every operation that reaches the program.
    bool stopped_ = false;

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<SerialQueue> packetQueue_;
    std::shared_ptr<JavaScriptGlobalBridge> globalBridge_;
    std::shared_ptr<JavaScriptToyBridge> toyBridge_;
    std::shared_ptr<JavaScriptNativeBridge> nativeBridge_;

    MainQueueTimer startTimer_;
};

}  // namespace kuldar
