/*
 * Checks two helpers on top of the log sink: one writes a marked error line and passes its number
 * through, the other writes a formatted info line. LogCapture collects the lines for comparison.
 */
#include "link/util/LogHelpers.h"

#include "link/util/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace kuldar {
namespace {

using test::LogCapture;

TEST(LogBreak, WritesErrorLineAndReturnsTheValue)
{
    LogCapture log;
    EXPECT_EQ(logBreak(-1606, "missing argument"), -1606);
    // A null message still writes the line, with nothing after the marker, and the value comes
    // back unchanged.
    EXPECT_EQ(logBreak(3, nullptr), 3);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"*** ERROR *** BRK missing argument",
                                                      "*** ERROR *** BRK "}));
    EXPECT_TRUE(log.infos().empty());
}

TEST(LogFormatted, WritesAnInfoLine)
{
    LogCapture log;
    logFormatted("value %d of %s\n", 5, "x");
    EXPECT_EQ(log.infos(), std::vector<std::string>{"value 5 of x\n"});
}

TEST(LogFormatted, LongTextIsCutByTheSink)
{
    LogCapture log;
    const std::string text(2000, 'y');
    logFormatted("%s", text.c_str());
    // Exactly one line arrives: the text beyond the limit is dropped and not carried over into
    // further lines.
    ASSERT_EQ(log.infos().size(), 1u);
    EXPECT_EQ(log.infos()[0], std::string(254, 'y'));
}

}  // namespace
}  // namespace kuldar
