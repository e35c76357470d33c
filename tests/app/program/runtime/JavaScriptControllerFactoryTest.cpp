// The factory the application installs for the robot manager.
#include "app/program/runtime/JavaScriptControllerFactory.h"
#include "tests/app/program/runtime/RuntimeRig.h"

namespace kuldar::test {
namespace {

using FactoryTest = RuntimeTest;

TEST_F(FactoryTest, TheInstalledFactoryMakesRunsOnTheShippedScripts)
{
    JavaScriptControllerFactory::installForApplication();
    ProgramControllerFactory* factory = ProgramControllerFactory::installed();
    ASSERT_NE(factory, nullptr);
    const auto made = factory->makeController(nullptr, false, &delegate);
    auto controller = std::dynamic_pointer_cast<JavaScriptController>(made);
    ASSERT_NE(controller, nullptr);
    controllers.push_back(controller);
    controller->startProgram(QStringLiteral("async function startProgram() { console.log('program:ran'); }"));
    waitForReport(QStringLiteral("didStart"));
    controller->setProgramExecuting(true);
    queue.advance(JavaScriptController::startDelay);
    waitForConsole(QStringLiteral("program:ran"));
    ProgramControllerFactory::install(nullptr);
}

}  // namespace
}  // namespace kuldar::test
