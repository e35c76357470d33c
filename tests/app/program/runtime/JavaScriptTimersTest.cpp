// The timer functions of a running program, on its JavaScript queue: the tests wait for what the
// timers log, never for a time.
#include "app/program/runtime/JavaScriptGlobalBridge.h"
#include "tests/app/program/runtime/RuntimeRig.h"

#include <cmath>
#include <limits>

namespace kuldar::test {
namespace {

// The programs set their timers in top-level code, so starting one is enough and no test marks it
// as executing or waits for the start delay. Each timer writes a line to the console, which the
// test waits for and counts. To show that something does not fire, a program sets a last timer of
// 20 ms behind timers of about 1 ms: once its line is there, the others have had their time. The
// last test needs no engine and checks the conversion of delays alone.
class TimersTest : public RuntimeTest {
protected:
    void run(const QString& program)
    {
        make().startProgram(program);
    }
    // Counts whole lines equal to the text, so "program:n 3" would not match "program:n 30".
    int count(const QString& line) const { return console.lines().count(line); }
};

// Timeouts and intervals draw on one count, and an empty text as callback takes an id as well. The
// second run gets 1 2 3 again because the count belongs to the run. The delays of 100,000 ms keep
// the timers from firing meanwhile.
TEST_F(TimersTest, IdsCountFromOnePerRun)
{
    const QString program = QStringLiteral("log('program:ids ' + setTimeout(function () {}, 100000) + ' ' +"
                                           " setInterval(function () {}, 100000) + ' ' + setTimeout('', 100000));");
    run(program);
    waitForConsole(QStringLiteral("program:ids 1 2 3"));
    run(program);
    waitFor([&] { return count(QStringLiteral("program:ids 1 2 3")) == 2; });
    EXPECT_EQ(count(QStringLiteral("program:ids 1 2 3")), 2);
}

// The index in the odd delay lines follows the list: 0 is NaN, 1 is -5, 2 is Infinity, 3 is 'soon'
// and 4 is undefined. All must fire by the time the 20 ms timer logs, and that wait also gives a
// wrong second firing time to show.
TEST_F(TimersTest, TimeoutsFireOnceWhateverTheirCallbackAndDelay)
{
    run(QStringLiteral("setTimeout(function () { log('program:no delay'); });\n"
                       "setTimeout(\"log('program:text')\", 0);\n"
                       "[NaN, -5, Infinity, 'soon', undefined].forEach(function (delay, i) {\n"
                       "  setTimeout(function () { log('program:odd delay ' + i); }, delay);\n"
                       "});\n"
                       "setTimeout(function () { log('program:later'); }, 20);"));
    waitForConsole(QStringLiteral("program:later"));
    for (const char* line : {"program:no delay", "program:text", "program:odd delay 0", "program:odd delay 1",
                             "program:odd delay 2", "program:odd delay 3", "program:odd delay 4"}) {
        EXPECT_EQ(count(QLatin1String(line)), 1) << line;
    }
}

// The extra arguments 'x' and 'y' come back on every tick, which gives xy1, xy2 and xy3. The last
// timeout reads ticks when it fires, so a fourth tick after the clear would log "after 4" and
// leave the wait unanswered.
TEST_F(TimersTest, IntervalsRepeatWithTheirArgumentsUntilCleared)
{
    run(QStringLiteral("var ticks = 0;\n"
                       "var id = setInterval(function (a, b) {\n"
                       "  ticks++;\n"
                       "  log('program:tick ' + a + b + ticks);\n"
                       "  if (ticks === 3) {\n"
                       "    clearInterval(id);\n"
                       "    setTimeout(function () { log('program:after ' + ticks); }, 20);\n"
                       "  }\n"
                       "}, 1, 'x', 'y');"));
    waitForConsole(QStringLiteral("program:after 3"));
    for (const char* line : {"program:tick xy1", "program:tick xy2", "program:tick xy3"}) EXPECT_EQ(count(QLatin1String(line)), 1);
}

// Clearing with no id, an unknown one or a text must do nothing. An exception there would end the
// top-level code before the closing timer is set.
TEST_F(TimersTest, EitherClearClearsEitherKind)
{
    run(QStringLiteral("var interval = setInterval(function () { log('program:interval'); }, 1);\n"
                       "clearTimeout(interval);\n"
                       "var timeout = setTimeout(function () { log('program:timeout'); }, 1);\n"
                       "clearInterval(timeout);\n"
                       "clearTimeout();\nclearTimeout(99);\nclearInterval('nonsense');\n"
                       "setTimeout(function () { log('program:end'); }, 20);"));
    waitForConsole(QStringLiteral("program:end"));
    EXPECT_EQ(count(QStringLiteral("program:interval")), 0);
    EXPECT_EQ(count(QStringLiteral("program:timeout")), 0);
}

TEST_F(TimersTest, ACallbackThatRaisesIsReportedAndItsTimerGoesOn)
{
    run(QStringLiteral("var n = 0;\n"
                       "var id = setInterval(function () {\n"
                       "  n++;\n"
                       "  log('program:n ' + n);\n"
                       "  if (n === 3) clearInterval(id);\n"
                       "  throw new Error('tick ' + n);\n"
                       "}, 1);"));
    waitFor([&] { return delegate.errors.size() == 3; });
    ASSERT_EQ(delegate.errors.size(), 3u);
    EXPECT_EQ(delegate.errors[2].message, QStringLiteral("Error: tick 3"));
    EXPECT_EQ(delegate.errors[2].line, 6);
    EXPECT_TRUE(console.contains(QStringLiteral("program:n 3")));
}

TEST_F(TimersTest, TimersEndWithTheRun)
{
    JavaScriptController& controller = make();
    controller.startProgram(QStringLiteral("setInterval(function (tag) { log('program:' + tag); }, 1, {kept: 'tick'}.kept);"));
    waitForConsole(QStringLiteral("program:tick"));
    controller.stopProgram();
    controllers.clear();
    // The count is final only when no serial queue runs any more; until then a tick already under
    // way could still log.
    waitFor([] { return SerialQueue::runningCount() == 0; });
    const int ticks = count(QStringLiteral("program:tick"));
    queue.runUntilIdle();
    EXPECT_EQ(count(QStringLiteral("program:tick")), ticks);
    EXPECT_TRUE(delegate.errors.empty());
}

// Milliseconds become nanoseconds, so 1.5 gives 1,500,000. The upper bound is INT_MAX
// milliseconds, and the product is formed in 64 bits because it would overflow an int.
TEST(TimerDelayTest, DelaysThatAreNoPositiveFiniteNumberCountAsZero)
{
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(1.5), 1'500'000);
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(0), 0);
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(-5), 0);
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(std::nan("")), 0);
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(std::numeric_limits<double>::infinity()), 0);
    // The longest a timer can wait.
    EXPECT_EQ(JavaScriptGlobalBridge::delayInNanoseconds(1e300), std::int64_t(INT_MAX) * 1'000'000);
}

}  // namespace
}  // namespace kuldar::test
