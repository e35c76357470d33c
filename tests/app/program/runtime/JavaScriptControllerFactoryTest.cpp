// The factory the application installs for the robot manager.
#include "app/program/runtime/JavaScriptControllerFactory.h"
#include "tests/app/program/runtime/RuntimeRig.h"

#include <QThreadPool>

namespace kuldar::test {
namespace {

using FactoryTest = RuntimeTest;

// Both tests go the application's way: they install the factory, ask installed() for a controller
// and take it as a JavaScriptController. They then run a program whose console lines and delegate
// reports they wait for. The body of startProgram runs only once the program is marked as
// executing and the manual queue has been moved on by startDelay. The installed factory is shared
// by the whole process, so both tests end by installing null.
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

// The application warms the transformer and the canvas runtime up while idle; a run that comes
// meanwhile goes as any other, its error at its own line.
TEST_F(FactoryTest, ARunDuringTheWarmUpRunsAsAnyOther)
{
    JavaScriptControllerFactory::prepareTransformer();
    JavaScriptControllerFactory::installForApplication();
    auto controller = std::dynamic_pointer_cast<JavaScriptController>(
        ProgramControllerFactory::installed()->makeController(nullptr, false, &delegate));
    ASSERT_NE(controller, nullptr);
    controllers.push_back(controller);
    controller->startProgram(QStringLiteral("async function startProgram() {\n  console.log('program:ran');\n  missing();\n}"));
    waitForReport(QStringLiteral("didStart"));
    controller->setProgramExecuting(true);
    queue.advance(JavaScriptController::startDelay);
    waitForConsole(QStringLiteral("program:ran"));
    waitForReport(QStringLiteral("error"));
    EXPECT_EQ(delegate.errors.front().line, 3) << "the program's own line, not the warm-up's";
    ProgramControllerFactory::install(nullptr);
    // Work left on the global pool would otherwise run on into the next test.
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace
}  // namespace kuldar::test
