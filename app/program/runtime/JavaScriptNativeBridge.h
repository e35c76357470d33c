#pragma once

#include "app/program/runtime/JscTypes.h"
#include "app/program/runtime/ProgramConsoleBuffer.h"

#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

class JavaScriptController;

// The global _Native of a running program: the canvas runtime reports the program's life through
// it (loaded, started, exit), asks for the scheduler's time slice, and plays sounds and speech on
// the computer. Its functions are entered on the JavaScript queue; all but getTimeSlice only
// queue their work on the main queue, where it reaches the controller that is set when it runs.
class JavaScriptNativeBridge : public std::enable_shared_from_this<JavaScriptNativeBridge> {
public:
    static constexpr int timeSlice = 30;

    // Programs' console lines reach the controller (and the screen that shows them); a sink, when
    // set (tests, development), hears every line's text besides, on the JavaScript queues of all
    // runs.
    using ConsoleSink = std::function<void(const QString& text)>;
    static void setConsoleSink(ConsoleSink sink);

    explicit JavaScriptNativeBridge(std::weak_ptr<JavaScriptController> controller);

    // JavaScript queue: sets the global _Native of the context.
    void install(JSContextRef context);
    // Main thread: work queued before and run after this reaches nobody.
    void cancel();

    // Main thread: the sound and speech steps. Nothing plays unless the program executes; then
    // every request ends in the program's onNativeAudioFinished, and an error other than a
    // cancelled request is reported as a program error first.
    void playSound(const QString& name);
    void speak(const QString& text);

private:
    // JavaScript queue: a line of the program's console, delivered on the main queue.
    void writeToConsole(const QString& level, const QString& text);
    // Queues the work on the main queue with the controller of that moment, if any.
    void onMain(std::function<void(JavaScriptController&)> work);

    // Main thread only.
    std::weak_ptr<JavaScriptController> controller_;
    ProgramConsoleBuffer console_;
};

}  // namespace kuldar
