/*
 * Checks copying and printf-style formatting into character buffers of fixed size. Both cut the
 * text instead of overrunning the buffer, and leave it zero-terminated if the size is at least 1.
 * Their results differ: the copy returns the characters stored without the terminator, while the
 * formatter returns the buffer size itself when it had to cut. A formatter result equal to the
 * size therefore means a cut text.
 */
#include "link/util/BoundedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kuldar {
namespace {

TEST(BoundedCopy, CutsToDestinationSize)
{
    char label[8];
    // With no zero left in the buffer, the string comparison can only succeed if the copy writes
    // the terminator itself. Of the 8 bytes, 7 hold text.
    std::memset(label, 'x', sizeof label);
    EXPECT_EQ(boundedCopy(label, 8, "123456789", 32767), 7);
    EXPECT_STREQ(label, "1234567");
}

TEST(BoundedCopy, StopsAtSourceEndOrMaximum)
{
    char buffer[16];
    EXPECT_EQ(boundedCopy(buffer, sizeof buffer, "abc", 32767), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(boundedCopy(buffer, sizeof buffer, "abcdef", 2), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(boundedCopy(buffer, sizeof buffer, "", 5), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(BoundedCopy, MaximumBelowOneWritesOnlyTheTerminator)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // The second byte keeps its "x": the rest of the buffer is not padded with zeros, unlike with
    // strncpy.
    EXPECT_EQ(boundedCopy(buffer, 4, "abc", 0), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(boundedCopy(buffer, 4, "abc", -3), 0);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(BoundedCopy, SmallDestinationsAreNeverOverrun)
{
    char guard[4] = {'x', 'x', 'x', 'x'};
    // Size 0 and negative sizes touch nothing.
    EXPECT_EQ(boundedCopy(guard, 0, "abc", 10), 0);
    EXPECT_EQ(boundedCopy(guard, -1, "abc", 10), 0);
    EXPECT_EQ(guard[0], 'x');
    // Size 1 copies nothing but leaves a terminated empty text.
    EXPECT_EQ(boundedCopy(guard, 1, "abc", 10), 0);
    EXPECT_EQ(guard[0], '\0');
    EXPECT_EQ(guard[1], 'x');
    // Size 2 copies one character.
    EXPECT_EQ(boundedCopy(guard, 2, "abc", 10), 1);
    EXPECT_STREQ(guard, "a");
    EXPECT_EQ(guard[2], 'x');
}

TEST(BoundedCopy, NullArguments)
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(boundedCopy(nullptr, 4, "abc", 10), 0);
    // A null source acts like an empty text, so the buffer still ends up terminated.
    EXPECT_EQ(boundedCopy(buffer, 4, nullptr, 10), 0);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(BoundedFormat, FitsAndReturnsLength)
{
    char buffer[16];
    EXPECT_EQ(boundedFormat(buffer, sizeof buffer, "%s=%d", "size", 42), 7);
    EXPECT_STREQ(buffer, "size=42");
}

TEST(BoundedFormat, CutsAndReturnsSize)
{
    char buffer[8];
    buffer[7] = 'x';
    // Ten characters are cut to seven plus the terminator. The result is 8, the size, and not the
    // 10 that snprintf would return.
    EXPECT_EQ(boundedFormat(buffer, sizeof buffer, "%s", "0123456789"), 8);
    EXPECT_STREQ(buffer, "0123456");
    // Exactly the size: no room for the terminator, so it is cut as well.
    EXPECT_EQ(boundedFormat(buffer, sizeof buffer, "%s", "01234567"), 8);
    EXPECT_STREQ(buffer, "0123456");
    // Seven characters and the terminator fill the buffer exactly, so nothing is cut and the real
    // length comes back.
    EXPECT_EQ(boundedFormat(buffer, sizeof buffer, "%s", "0123456"), 7);
}

TEST(BoundedFormat, SizeBelowOne)
{
    char buffer[2] = {'x', 'x'};
    EXPECT_EQ(boundedFormat(buffer, 0, "%d", 1), 0);
    EXPECT_EQ(boundedFormat(buffer, -4, "%d", 1), 0);
    EXPECT_EQ(buffer[0], 'x');
    // One byte has room for the terminator only, so "5" is cut and the size 1 is returned.
    EXPECT_EQ(boundedFormat(buffer, 1, "%d", 5), 1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_EQ(boundedFormat(nullptr, 4, "%d", 1), 0);
}

}  // namespace
}  // namespace kuldar
