/*
 * Checks the log sink itself: its on/off switch, its length limit for formatted lines and the
 * prefix on error lines.
 */
#include "link/util/Log.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using kuldar::test::LogCapture;

// The switch is shared by the whole process, so TearDown turns it back on; a test that fails while
// the log is off would otherwise silence later ones.
class LogSink : public testing::Test {
protected:
    void TearDown() override { Log_setEnabled(true); }
    LogCapture log;
};

TEST_F(LogSink, WritesFromTheStartAndStopsWhenSwitchedOff) {
    Log_info("first line\n");
    EXPECT_EQ(log.infos(), std::vector<std::string>{"first line\n"});
    Log_setEnabled(false);
    Log_info("hidden");
    Log_errorF("hidden %d", 1);
    Log_setEnabled(true);
    Log_info("shown");
    // Lines written while the log is off are dropped for good, not held back until it is on again.
    EXPECT_EQ(log.infos(), (std::vector<std::string>{"first line\n", "shown"}));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(LogSink, CutsFormattedLinesTo254Characters) {
    const std::string longText(300, 'x');
    Log_infoF("%s", longText.c_str());
    ASSERT_EQ(log.infos().size(), 1u);
    EXPECT_EQ(log.infos()[0], std::string(254, 'x'));
}

TEST_F(LogSink, ErrorLinesCarryThePlatformPrefix) {
    Log_errorF("write failed: %d", -101);
    // The caller passes only the message; the sink puts the marker in front.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"*** ERROR *** write failed: -101"});
}
