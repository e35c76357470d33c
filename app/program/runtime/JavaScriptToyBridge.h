#pragma once

#include "app/program/runtime/JscTypes.h"

#include <memory>
#include <mutex>

namespace kuldar {

class JavaScriptController;
class KuldarQuevToy;

// The global _Toy of a running program, through which it drives the robot. So far an object
// without functions: the robot's commands come with program runs on the robot.
class JavaScriptToyBridge : public std::enable_shared_from_this<JavaScriptToyBridge> {
public:
    JavaScriptToyBridge(std::shared_ptr<KuldarQuevToy> robot, std::weak_ptr<JavaScriptController> controller);

    // JavaScript queue: sets the global _Toy of the context.
    void install(JSContextRef context);
    // Any thread: drops the robot and the controller, so that work queued before and run after
    // this reaches nobody.
    void cancel();

    std::shared_ptr<KuldarQuevToy> robot() const;
    std::shared_ptr<JavaScriptController> controller() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<KuldarQuevToy> robot_;
    std::weak_ptr<JavaScriptController> controller_;
};

}  // namespace kuldar
