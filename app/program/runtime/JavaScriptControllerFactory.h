#pragma once

#include "app/robot/ProgramControllerFactory.h"

namespace kuldar {

// The robot manager's way to the program runtime: each controller it asks for is a
// JavaScriptController over the shared transformer, the shared audio player and the shipped
// canvas runtime.
class JavaScriptControllerFactory : public ProgramControllerFactory {
public:
    std::shared_ptr<ProgramController> makeController(const std::shared_ptr<KuldarQuevToy>& robot, bool isCharging,
                                                      JavaScriptControllerDelegate* delegate) override;

    // Installs the factory for the process. The shared transformer is made by the first
    // controller that needs it, or by prepareTransformer() before that.
    static void installForApplication();
    // On the main thread (the engine's first use must be there): makes the shared transformer,
    // which loads the JavaScript engine and its script, unless it is made already; then warms it
    // and the canvas runtime up on worker threads, so that a first Start costs what the later
    // ones do.
    static void prepareTransformer();
};

}  // namespace kuldar
