#pragma once

#include "app/program/runtime/CanvasColorMatch.h"
#include "app/program/runtime/JscTypes.h"

#include <QJsonArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kuldar {

class Error;
class ProgramRobot;

// What the _Toy bridge reports to the controller of its run (JavaScriptController). Main thread.
class JavaScriptToyBridgeDelegate {
public:
    virtual ~JavaScriptToyBridgeDelegate() = default;
    // Animations over the robot's limits (30004), without a position.
    virtual void receivedProgramError(const Error& error) = 0;
    // The program's animations are about to be saved to the robot.
    virtual void startLoadingMatrixAnimationsWithFramesCount(std::uint64_t framesCount) = 0;
};

// The global _Toy of a running program, through which it drives the robot: 45 functions that turn
// the script's numbers and texts into the arguments of the robot's operations. The functions are
// entered on the run's JavaScript queue; every robot command is queued on the main queue in call
// order and runs there with the robot of that moment, so nothing reaches a robot once the bridge
// is cancelled. Only getType, getSafeInterval and the palette half of listenForColorSensor answer
// on the calling thread. Completions come back to the program as _Canvas calls of the runtime,
// never through this object.
class JavaScriptToyBridge : public std::enable_shared_from_this<JavaScriptToyBridge> {
public:
    static inline const QString errorDomain = QStringLiteral("JavaScriptToyBridge");
    static constexpr int animationsOverLimitsCode = 30004;
    using Work = std::function<void(ProgramRobot& robot)>;
    // Any thread: hands the run the colours the program now listens for, as a whole.
    using PalettePublisher = std::function<void(std::vector<CanvasColorMatch::Entry> palette)>;

    // What a run gives its bridge. The robot is none without one; the program type is the model
    // table's programType of the connected robot, taken on the main thread when the run is made
    // (the robot stays the same for the run).
    struct Run {
        std::shared_ptr<ProgramRobot> robot;
        std::weak_ptr<JavaScriptToyBridgeDelegate> controller;
        QString programType;
        PalettePublisher publishPalette;
    };

    explicit JavaScriptToyBridge(Run run);

    // The words of setShoulderMode and of the matrix animations' transitions; unknown words are 0.
    static const std::map<QString, std::uint64_t>& shoulderModeMap();
    static const std::map<QString, std::uint64_t>& transitionOptionMap();

    // JavaScript queue: sets the global _Toy of the context.
    void install(JSContextRef context);
    // Any thread: drops the robot and the controller, so that work queued before and run after
    // this reaches nobody.
    void cancel();

    const QString& programType() const { return programType_; }
    std::shared_ptr<ProgramRobot> robot() const;
    // Main thread: the run's controller, none once the run is cancelled or gone.
    std::shared_ptr<JavaScriptToyBridgeDelegate> controller() const;

    // Any thread: queues the work on the main queue; it runs only if there still is a robot then.
    void onMain(Work work);

    // Main thread: the animation-saving steps. Over the robot's limits the controller hears 30004
    // and nothing is sent; within them it hears the frame count before the robot is sent them.
    void saveMatrixAnimations(const QJsonArray& animations);
    // Calling thread: the program's colours (objects with "r", "g", "b") become the run's palette
    // at once, indexed from 0; the robot is told them on the main queue like any command.
    void listenForColorSensor(const QVariant& colors);

private:
    const QString programType_;
    const PalettePublisher publishPalette_;
    mutable std::mutex mutex_;
    std::shared_ptr<ProgramRobot> robot_;
    std::weak_ptr<JavaScriptToyBridgeDelegate> controller_;
};

}  // namespace kuldar
