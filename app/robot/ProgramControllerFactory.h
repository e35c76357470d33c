#pragma once

#include <memory>

namespace kuldar {

class JavaScriptControllerDelegate;
class KuldarQuevToy;
class ProgramController;

// How the robot manager makes the runtime of a program run without linking the program runtime:
// the runtime installs its factory at start-up. Main thread.
class ProgramControllerFactory {
public:
    virtual ~ProgramControllerFactory() = default;

    // A new runtime for the robot (none when it has none), with the charging state the program
    // starts from; the delegate must outlive it.
    virtual std::shared_ptr<ProgramController> makeController(const std::shared_ptr<KuldarQuevToy>& robot,
                                                              bool isCharging,
                                                              JavaScriptControllerDelegate* delegate) = 0;

    // The installed factory, none before start-up installed one (tests install their own). The
    // caller keeps the factory alive while it is installed.
    static ProgramControllerFactory* installed() { return slot(); }
    static void install(ProgramControllerFactory* factory) { slot() = factory; }

private:
    static ProgramControllerFactory*& slot()
    {
        static ProgramControllerFactory* factory = nullptr;
        return factory;
    }
};

}  // namespace kuldar
