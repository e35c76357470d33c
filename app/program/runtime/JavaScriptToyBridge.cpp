#include "app/program/runtime/JavaScriptToyBridge.h"

#include "app/program/runtime/JscSupport.h"

#include <JavaScriptCore/JavaScript.h>

namespace kuldar {

JavaScriptToyBridge::JavaScriptToyBridge(std::shared_ptr<KuldarQuevToy> robot, std::weak_ptr<JavaScriptController> controller)
    : robot_(std::move(robot)), controller_(std::move(controller))
{
}

void JavaScriptToyBridge::install(JSContextRef context)
{
    jsc::setProperty(context, jsc::globalObject(context), "_Toy", jsc::makeObject(context, {}));
}

void JavaScriptToyBridge::cancel()
{
    const std::lock_guard lock(mutex_);
    robot_.reset();
    controller_.reset();
}

std::shared_ptr<KuldarQuevToy> JavaScriptToyBridge::robot() const
{
    const std::lock_guard lock(mutex_);
    return robot_;
}

std::shared_ptr<JavaScriptController> JavaScriptToyBridge::controller() const
{
    const std::lock_guard lock(mutex_);
    return controller_.lock();
}

}  // namespace kuldar
