// Text programs on the shipped canvas runtime and transformer, from the start to their end.
#include "tests/app/program/runtime/RuntimeRig.h"

#include "app/program/runtime/ProgramConsoleBuffer.h"
#include "sdk/sensors/KDRSensorDataLocator.h"

namespace kuldar::test {
namespace {

// Each test hands a program's text to run(), which brings it to its start, then waits for a
// console line or a delegate report before checking. The controller that run() returns lets a test
// feed in events and sensor packets while the program is under way.
class CanvasRuntimeTest : public RuntimeTest {
protected:
    // Runs the Text program through its load and its start, as an executing program.
    JavaScriptController& run(const QString& program)
    {
        JavaScriptController& controller = make(QStringLiteral(KQ_SOURCE_RESOURCES "/vm/canvas.bundle.js"));
        startLoaded(controller, program);
        // The program must count as executing before the clock moves. No sensor packet has come to
        // start it, so advancing by startDelay lets the start timer do so.
        controller.setProgramExecuting(true);
        queue.advance(JavaScriptController::startDelay);
        return controller;
    }
};

TEST_F(CanvasRuntimeTest, AProgramRunsToItsEndAndEndsTheRun)
{
    // The waits are a hundredth of a second to keep the test short. No locator packet is sent, so
    // getLocation() gives null.
    run(QStringLiteral("async function startProgram() {\n"
                       "  console.log('program:started');\n"
                       "  setMainLed({r: 255, g: 0, b: 0});\n"
                       "  setFrontLed('#00ff00');\n"
                       "  await roll(90, 50, 0.01);\n"
                       "  await delay(0.01);\n"
                       "  console.log('program:location ' + JSON.stringify(getLocation()));\n"
                       "}\n"));
    waitForReport(QStringLiteral("doStop"));
    EXPECT_EQ(console.lines(), (QStringList{"program:started", "program:location null"}));
    EXPECT_TRUE(delegate.errors.empty()) << (delegate.errors.empty() ? "" : delegate.errors[0].message.toStdString());
}

// What a program logs reaches the robot manager's side with its level, one line per call: texts
// as they are, other values as JSON, the values of a call joined by spaces.
TEST_F(CanvasRuntimeTest, ConsoleLinesReachTheDelegateWithTheirLevels)
{
    // The three calls cover the ways a value is written: a text bare, an object as JSON, an error
    // as its type and message, and undefined and null as words.
    run(QStringLiteral("async function startProgram() {\n"
                       "  console.log('speed', 60, {x: 1, y: [2]});\n"
                       "  console.warn('low battery');\n"
                       "  console.error(new TypeError('bad turn'), undefined, null);\n"
                       "}\n"));
    waitForReport(QStringLiteral("doStop"));
    EXPECT_EQ(delegate.consoleLines(), (QStringList{"log: speed 60 {\"x\":1,\"y\":[2]}", "warn: low battery",
                                                    "error: TypeError: bad turn undefined null"}));
}

// A program that logs in a loop reaches the screen in few deliveries of bounded size, its
// newest lines kept and the number of those left out told.
TEST_F(CanvasRuntimeTest, AFloodOfConsoleLinesIsBounded)
{
    // The loop ends at i = 4999, so that must be the last line delivered whatever was left out
    // before it.
    run(QStringLiteral("function startProgram() { for (var i = 0; i < 5000; i++) console.log(i); }\n"));
    waitForReport(QStringLiteral("doStop"));
    ASSERT_FALSE(delegate.consoleDeliveries.isEmpty());
    // The one line above capacity leaves room for the line that tells how many were left out.
    for (const ProgramConsoleLines& delivery : delegate.consoleDeliveries)
        EXPECT_LE(std::size_t(delivery.size()), ProgramConsoleBuffer::capacity + 1);
    EXPECT_EQ(delegate.consoleLines().last(), QStringLiteral("log: 4999"));
}

// A registered handler keeps the run alive after startProgram has returned; without one the run
// would end there, as in the first test.
TEST_F(CanvasRuntimeTest, AProgramWithHandlersRunsUntilItExits)
{
    JavaScriptController& controller = run(QStringLiteral("on('collision', function () {\n"
                                                          "  console.log('program:bump');\n"
                                                          "  exitProgram();\n"
                                                          "});\n"
                                                          "function startProgram() { console.log('program:waiting'); }\n"));
    // Once this line is logged the handler is registered, since on() runs before the start, so the
    // collision below cannot come too early.
    waitForConsole(QStringLiteral("program:waiting"));
    EXPECT_FALSE(delegate.reports.contains(QStringLiteral("doStop")));
    controller.collisionDetected();
    waitForReport(QStringLiteral("doStop"));
    EXPECT_TRUE(console.contains(QStringLiteral("program:bump")));
}

TEST_F(CanvasRuntimeTest, TheProgramWaitsForSensorReadingsAndSounds)
{
    JavaScriptController& controller = run(QStringLiteral("async function startProgram() {\n"
                                                          "  await waitUntil(function () { return getLocation() !== null; });\n"
                                                          "  console.log('program:at ' + getLocation().x);\n"
                                                          "  await playSound('beep');\n"
                                                          "  console.log('program:played');\n"
                                                          "}\n"));
    // waitUntil holds the program while getLocation() is null. This packet gives it x = 42, which
    // the next line logs.
    controller.sensorDataReceived({{"locator", KDRSensorDataLocator::initWithData(KDRSensorData::Values{42, 7})}});
    waitForConsole(QStringLiteral("program:at 42"));
    // The sound must have reached the player before it can be ended. The program stays in its
    // await until end(true) reports the sound as finished, and only then logs the last line.
    waitFor([&] { return !effects->files.isEmpty(); });
    ASSERT_EQ(effects->files.size(), 1);
    effects->end(true);
    waitForReport(QStringLiteral("doStop"));
    EXPECT_TRUE(console.contains(QStringLiteral("program:played")));
}

TEST_F(CanvasRuntimeTest, AnErrorAfterAWaitIsReportedAtItsLine)
{
    // The await puts the failure in the resumed part of the function, past the call that started
    // it.
    run(QStringLiteral("async function startProgram() {\n"
                       "  await delay(0);\n"
                       "  notDefinedAnywhere();\n"
                       "}\n"));
    waitForReport(QStringLiteral("error"));
    // A fatal check, since the lines below index the first error.
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.errors[0].code, 30000);
    EXPECT_TRUE(delegate.errors[0].message.startsWith(QLatin1String("ReferenceError"))) << delegate.errors[0].message.toStdString();
    EXPECT_EQ(delegate.errors[0].line, 3);
    // Counted from 1 in the program's own text: two spaces and the 18 letters of the name put the
    // opening parenthesis at column 21.
    EXPECT_EQ(delegate.errors[0].column, 21);
}

TEST_F(CanvasRuntimeTest, WrongUseOfTheInterfaceIsReportedAtTheCallersLine)
{
    // 'purple' is neither a hex text nor an object with r, g and b. The error arises inside the
    // interface function, yet the line reported is 2, where the program calls it.
    run(QStringLiteral("function startProgram() {\n"
                       "  setMainLed('purple');\n"
                       "}\n"));
    waitForReport(QStringLiteral("error"));
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_TRUE(delegate.errors[0].message.startsWith(QLatin1String("TypeError: a colour is"))) << delegate.errors[0].message.toStdString();
    EXPECT_EQ(delegate.errors[0].line, 2);
}

}  // namespace
}  // namespace kuldar::test
