/*
 * Hands out JavaScriptControllers through the ProgramControllerFactory interface, and starts the
 * early warm-up of the transformer and the canvas runtime.
 */
#include "app/program/runtime/JavaScriptControllerFactory.h"

#include "app/program/runtime/JavaScriptController.h"
#include "app/program/runtime/JavaScriptRun.h"
#include "app/program/runtime/JavaScriptTransformer.h"

namespace kuldar {

std::shared_ptr<ProgramController> JavaScriptControllerFactory::makeController(const std::shared_ptr<KuldarQuevToy>& robot,
                                                                               bool isCharging,
                                                                               JavaScriptControllerDelegate* delegate)
{
    return JavaScriptController::make(robot, isCharging, delegate);
}

void JavaScriptControllerFactory::installForApplication()
{
    static JavaScriptControllerFactory factory;
    // install() is given a plain pointer, so the factory is a function-local static: made on the
    // first call and kept until the process exits.
    ProgramControllerFactory::install(&factory);
}

void JavaScriptControllerFactory::prepareTransformer()
{
    JavaScriptTransformer::sharedInstance().warmUp();
    JavaScriptRun::warmUp(JavaScriptController::Environment::application().canvasRuntimePath);
}

}  // namespace kuldar
