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

    // At start-up, on the main thread: makes the shared transformer (the engine's first use must
    // be on the main thread) and installs the factory for the process.
    static void installForApplication();
};

}  // namespace kuldar
