// Starting a program: transformation, evaluation on the JavaScript queue, _Canvas.load, the
// start one and a half seconds later, and the errors on the way.
#include "tests/app/program/runtime/RuntimeRig.h"

namespace kuldar::test {
namespace {

using StartTest = RuntimeTest;

// The tests take a controller from startProgram to the runtime's first calls, or to the error that
// ends the way there. Work goes from the transformer on the global thread pool to the JavaScript
// queue, and its results come back as reports to the delegate on a main queue that the test drives
// by hand. The tests therefore wait for a report or a console line before they check anything, and
// move the clock themselves when the start is due. What must not happen is checked after something
// that would have come behind it.
TEST_F(StartTest, ALoadedProgramStartsOnceAfterTheStartDelay)
{
    JavaScriptController& controller = make();
    startLoaded(controller, QStringLiteral("log('program:top level ran');"));
    EXPECT_EQ(canvasCalls(), QStringList{"load"});
    EXPECT_TRUE(console.contains(QStringLiteral("program:top level ran")));
    EXPECT_EQ(delegate.reports, QStringList{"didStart"});

    // The two steps add up to exactly startDelay, so a start that needed a millisecond more would
    // leave the wait below unanswered.
    queue.advance(JavaScriptController::startDelay - std::chrono::milliseconds(1));
    queue.advance(std::chrono::milliseconds(1));
    waitForConsole(QStringLiteral("start"));
    // A later packet finds the start taken: it would have queued one right behind its data.
    controller.setProgramExecuting(true);
    controller.sensorDataReceived({});
    waitForConsole(QStringLiteral("onSensorData {}"));
    // The event comes behind the packet and whatever the packet queued, so once it is logged a
    // second start would be in the console too.
    controller.collisionDetected();
    waitForConsole(QStringLiteral(R"(onEvent "onCollision")"));
    EXPECT_EQ(canvasCalls().count(QStringLiteral("start")), 1);
}

TEST_F(StartTest, ATransformerErrorIsReportedAsItsOwnAndNothingRuns)
{
    JavaScriptController& controller = make();
    controller.startProgram(QStringLiteral("log('program:ran');\nvar broken = ;"));
    waitForReport(QStringLiteral("error"));
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.errors[0].code, JavaScriptController::programErrorCode);
    EXPECT_EQ(delegate.errors[0].line, 2);
    EXPECT_EQ(delegate.errors[0].column, 14);
    EXPECT_TRUE(delegate.errors[0].message.startsWith(QLatin1String("SyntaxError")));
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_FALSE(controller.hasReceivedException());
}

// Here the transformer accepts the text and the engine raises while evaluating it, so
// hasReceivedException() turns true. Column 5 of "null.property" is the dot. After a failed
// evaluation neither _Canvas.load nor didStart may follow.
TEST_F(StartTest, TopLevelCodeThatThrowsIsReportedAtItsLineAndNeverLoads)
{
    JavaScriptController& controller = make();
    controller.startProgram(QStringLiteral("var a = 1;\nvar b = 2;\nnull.property;\n"));
    waitForReport(QStringLiteral("error"));
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.errors[0].code, 30000);
    EXPECT_EQ(delegate.errors[0].line, 3);
    EXPECT_EQ(delegate.errors[0].column, 5);
    EXPECT_TRUE(delegate.errors[0].message.startsWith(QLatin1String("TypeError")));
    EXPECT_TRUE(controller.hasReceivedException());
    EXPECT_TRUE(canvasCalls().isEmpty());
    EXPECT_FALSE(delegate.reports.contains(QStringLiteral("didStart")));
}

// The columns are those of the call's opening parenthesis: two spaces and the 17 letters of
// undefinedFunction put it at 20, and "  _Canvas.fail(" puts it at 15. With no user frame to point
// to, line and column are both -1.
TEST_F(StartTest, AnExceptionsPositionIsItsOwnOrTheUsersFrameInItsStackOrNone)
{
    struct Case {
        const char* collisionHandler;
        const char* message;
        std::int64_t line;
        std::int64_t column;
    };
    const Case cases[] = {
        // Raised in the user's code.
        {"_Canvas.onEvent = function () {\n  undefinedFunction();\n};", "ReferenceError", 2, 20},
        // Raised by the runtime, called from the user's code.
        {"var caller = function () {\n\n  _Canvas.fail();\n};\n_Canvas.onEvent = caller;", "Error: runtime fault", 3, 15},
        // Raised by the runtime with no frame of the user's code.
        {"_Canvas.onEvent = _Canvas.fail;", "Error: runtime fault", -1, -1},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.collisionHandler);
        // Left in place, the last case's "error" would end this case's wait before its own error
        // came.
        delegate.reports.clear();
        delegate.errors.clear();
        JavaScriptController& controller = make();
        startLoaded(controller, QString::fromUtf8(one.collisionHandler));
        controller.collisionDetected();
        waitForReport(QStringLiteral("error"));
        ASSERT_EQ(delegate.errors.size(), 1u);
        EXPECT_TRUE(delegate.errors[0].message.startsWith(QLatin1String(one.message))) << delegate.errors[0].message.toStdString();
        EXPECT_EQ(delegate.errors[0].code, 30000);
        EXPECT_EQ(delegate.errors[0].line, one.line);
        EXPECT_EQ(delegate.errors[0].column, one.column);
    }
}

// stopProgram() reports didStop before it returns, while the transformer may still be at work.
// Waiting for the pool and then draining the main queue lets a late result arrive, and it must add
// no report and run nothing.
TEST_F(StartTest, StoppingWhileTheTransformerWorksEndsTheRunQuietly)
{
    JavaScriptController& controller = make();
    controller.startProgram(QStringLiteral("log('program:ran');"));
    controller.stopProgram();
    EXPECT_EQ(delegate.reports, QStringList{"didStop"});
    QThreadPool::globalInstance()->waitForDone();
    queue.runUntilIdle();
    EXPECT_EQ(delegate.reports, QStringList{"didStop"});
    EXPECT_TRUE(console.lines().isEmpty());
}

// These faults lie in the runtime's own script, not in the user's program, so they carry no
// position and do not count as a received exception.
TEST_F(StartTest, AMissingOrBrokenRuntimeFailsTheRunWithAClearMessage)
{
    struct Case {
        const char* runtime;
        const char* says;
    };
    for (const Case& one : {Case{"no-such-canvas.js", "could not be read"}, Case{"broken-canvas.js", "the runtime is broken"},
                            Case{"empty-canvas.js", "does not define _Canvas"}}) {
        SCOPED_TRACE(one.runtime);
        delegate.errors.clear();
        JavaScriptController& controller = make(runtimeFixture(one.runtime));
        controller.startProgram(QStringLiteral("log('program:ran');"));
        // The wait looks at the errors, which each case clears, because delegate.reports still
        // holds the "error" of the case before.
        waitFor([&] { return !delegate.errors.empty(); });
        ASSERT_EQ(delegate.errors.size(), 1u);
        EXPECT_EQ(delegate.errors[0].code, 30000);
        EXPECT_TRUE(delegate.errors[0].message.contains(QLatin1String(one.says))) << delegate.errors[0].message.toStdString();
        EXPECT_EQ(delegate.errors[0].line, -1);
        EXPECT_FALSE(controller.hasReceivedException());
    }
    EXPECT_TRUE(console.lines().isEmpty());
}

}  // namespace
}  // namespace kuldar::test
