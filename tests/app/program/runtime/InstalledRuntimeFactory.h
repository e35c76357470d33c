#pragma once

#include "app/program/runtime/JavaScriptController.h"
#include "app/robot/ProgramControllerFactory.h"

namespace kuldar::test {

// The robot manager's runs on the real runtime over the test's environment (its transformer and
// players), installed for as long as it lives.
class InstalledRuntimeFactory : public ProgramControllerFactory {
public:
    explicit InstalledRuntimeFactory(JavaScriptController::Environment environment) : environment_(std::move(environment))
    {
        ProgramControllerFactory::install(this);
    }
    ~InstalledRuntimeFactory() override { ProgramControllerFactory::install(nullptr); }
    InstalledRuntimeFactory(const InstalledRuntimeFactory&) = delete;
    InstalledRuntimeFactory& operator=(const InstalledRuntimeFactory&) = delete;

    std::shared_ptr<ProgramController> makeController(const std::shared_ptr<KuldarQuevToy>& robot, bool isCharging,
                                                      JavaScriptControllerDelegate* delegate) override
    {
        return JavaScriptController::make(robot, isCharging, delegate, environment_);
    }

private:
    JavaScriptController::Environment environment_;
};

}  // namespace kuldar::test
