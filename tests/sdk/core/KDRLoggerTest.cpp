/*
 * Checks how loggers are shared by name, how a line is prefixed and routed by level, and how the
 * on/off switch reaches both the loggers and the core. The switch and the message sender are
 * static state behind KDRLogger, so a change to either applies whichever logger then writes.
 * LogCapture records the written lines in two lists, with warnings among the infos, while
 * ToyLoggingSwitch sets the switch and can list the messages sent to the core.
 */
#include "sdk/core/KDRLogger.h"

#include "sdk/core/KDRMesk.h"
#include "tests/sdk/core/ToyLoggingSwitch.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using kuldar::test::LogCapture;
using Lines = std::vector<std::string>;

TEST(KDRLogger, SameNameGivesSameLogger)
{
    KDRLogger& byDefault = KDRLogger::loggerWithName(std::nullopt);
    EXPECT_EQ(&byDefault, &KDRLogger::logger());
    EXPECT_EQ(&byDefault, &KDRLogger::loggerWithName("KDRLogger"));
    EXPECT_EQ(byDefault.name(), "KDRLogger");
    KDRLogger& bridge = KDRLogger::loggerWithName("KDRCoreBridge");
    EXPECT_EQ(&bridge, &KDRLogger::loggerWithName("KDRCoreBridge"));
    EXPECT_NE(&bridge, &byDefault);
}

TEST(KDRLogger, ConcurrentFirstRequestsShareOneLogger)
{
    std::vector<KDRLogger*> seen(8);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start, so the slot references stay valid and
    // each thread writes a different element.
    for (auto& slot : seen) {
        threads.emplace_back([&slot] { slot = &KDRLogger::loggerWithName("KDRLoggerRace"); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (KDRLogger* logger : seen) {
        EXPECT_EQ(logger, seen.front());
    }
}

TEST(KDRLogger, WritesOnlyWhileLoggingIsOn)
{
    LogCapture capture;
    const KDRLogger logger("KDRCoreBridge");
    {
        // The switch starts off, so "before" must be dropped for good, not held back and written
        // once logging turns on.
        ToyLoggingSwitch logging(false);
        logger.logInfo("before");
        KDRLogger::enableLogging(true);
        logger.logInfo("Initialized");
        logger.logWarning("No mesk listeners were registered");
        logger.logError("NOT initialized");
        KDRLogger::enableLogging(false);
        logger.logError("after");
    }
    EXPECT_EQ(capture.infos(),
              (Lines{"(KDRCoreBridge) INFO >> Initialized",
                     "(KDRCoreBridge) WARNING >> No mesk listeners were registered"}));
    EXPECT_EQ(capture.errors(), (Lines{"(KDRCoreBridge) ERROR >> NOT initialized"}));
}

TEST(KDRLogger, LevelsAndPrefixes)
{
    LogCapture capture;
    ToyLoggingSwitch logging;
    const KDRLogger& logger = KDRLogger::loggerWithName("Levels");
    // Levels 0, 1 and 2 give INFO, WARNING and ERROR, 3 gives no line, and a text level becomes
    // the prefix itself and goes to the infos.
    logger.log("zero", 0u);
    logger.log("one", 1u);
    logger.log("three", 3u);
    logger.log("own", std::string_view("TRACE"));
    logger.log("two", 2u);
    EXPECT_EQ(capture.infos(),
              (Lines{"(Levels) INFO >> zero", "(Levels) WARNING >> one", "(Levels) TRACE >> own"}));
    EXPECT_EQ(capture.errors(), (Lines{"(Levels) ERROR >> two"}));
}

TEST(KDRLogger, EverySwitchSendsOneSetlogsToTheCore)
{
    ToyLoggingSwitch logging(true);
    KDRLogger::enableLogging(true);
    KDRLogger::enableLogging(false);
    KDRLogger::enableLogging(false);
    // One message comes from constructing the switch as on and one from each of the three calls,
    // so repeating a setting still sends it.
    EXPECT_EQ(logging.sent(), (Lines{"b:setlogs(enable=1;)", "b:setlogs(enable=1;)",
                                     "b:setlogs(disable=1;)", "b:setlogs(disable=1;)"}));
}

// The core bridge answers the switch with log lines of its own (for example when the core is
// stopped); those must follow the new setting.
TEST(KDRLogger, SwitchIsSetBeforeTheCoreIsTold)
{
    LogCapture capture;
    ToyLoggingSwitch logging(false);
    // The sender logs from inside enableLogging, so that function must allow re-entry into the
    // registry and the log call. The disable message leaves no line because logging is already off
    // by then.
    KDRLogger::setMeskSender([](const KDRMesk& mesk) {
        KDRLogger::loggerWithName("KDRCoreBridge").logError("NOT initialized: " + mesk.string());
    });
    KDRLogger::enableLogging(true);
    KDRLogger::enableLogging(false);
    EXPECT_EQ(capture.errors(),
              (Lines{"(KDRCoreBridge) ERROR >> NOT initialized: b:setlogs(enable=1;)"}));
}

TEST(KDRLogger, SwitchWorksWithoutACore)
{
    LogCapture capture;
    KDRLogger::setMeskSender({});
    KDRLogger::enableLogging(true);
    KDRLogger::logger().logInfo("on");
    KDRLogger::enableLogging(false);
    EXPECT_EQ(capture.infos(), (Lines{"(KDRLogger) INFO >> on"}));
}

}  // namespace
