/*
 * Checks comparison of texts without regard to ASCII letter case, both as a yes-or-no answer and
 * as an ordering number. Folding decides only whether two characters differ; the number returned
 * is then the difference of the characters as they stand. One form of the comparison also takes an
 * end pointer for its second text, for text that is not zero-terminated.
 */
#include "link/util/CaseInsensitive.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

TEST(EqualsIgnoreCase, Characters)
{
    EXPECT_TRUE(equalsIgnoreCase('a', 'A'));
    EXPECT_TRUE(equalsIgnoreCase('Z', 'z'));
    EXPECT_TRUE(equalsIgnoreCase('1', '1'));
    EXPECT_FALSE(equalsIgnoreCase('a', 'b'));
    // Only ASCII letters are folded: "@" and "`" sit next to the letter ranges.
    EXPECT_FALSE(equalsIgnoreCase('@', '`'));
    // These two differ by 0x20, just as upper and lower case letters do, so ignoring that bit
    // without a check for letters would make them equal.
    EXPECT_FALSE(equalsIgnoreCase('[', '{'));
    EXPECT_FALSE(equalsIgnoreCase('\xC4', '\xE4'));
}

TEST(EqualsIgnoreCase, Texts)
{
    EXPECT_TRUE(equalsIgnoreCase("22bb746f-2ba0-7554-2d6f-726568705327",
                                 "22BB746F-2BA0-7554-2D6F-726568705327"));
    EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
}

TEST(CompareIgnoreCase, Equal)
{
    EXPECT_EQ(compareIgnoreCase("n2", "N2"), 0);
    EXPECT_EQ(compareIgnoreCase("", ""), 0);
}

TEST(CompareIgnoreCase, DifferenceOfUnfoldedCharacters)
{
    EXPECT_EQ(compareIgnoreCase("abc", "abd"), 'c' - 'd');
    // Unfolded: "B" against "c" is 'B' - 'c'.
    EXPECT_EQ(compareIgnoreCase("aB", "ac"), 'B' - 'c');
    // The text that ends first supplies its terminating zero, so the result is 0 - 'c'.
    EXPECT_EQ(compareIgnoreCase("ab", "abc"), -'c');
    EXPECT_EQ(compareIgnoreCase("abc", "ab"), 'c');
    // Signed 8-bit characters.
    EXPECT_EQ(compareIgnoreCase("\xFF", "a"), -1 - 'a');
}

TEST(CompareIgnoreCase, WithAnEndOfB)
{
    // The end pointer hides the "D", so three characters are compared against three.
    const char* b = "ABCD";
    EXPECT_EQ(compareIgnoreCase("abc", b, b + 3), 0);
    const char* shortB = "AB";
    // The second text runs out at its end pointer while "c" is left over. The result is then a
    // plain -1, whereas the form without an end returns 'c' for such a pair.
    EXPECT_EQ(compareIgnoreCase("abc", shortB, shortB + 2), -1);
    // b's terminating zero before its end ends it too.
    const char padded[6] = {'A', 'B', '\0', 'x', 'x', 'x'};
    EXPECT_EQ(compareIgnoreCase("ab", padded, padded + 6), 0);
    EXPECT_EQ(compareIgnoreCase("", b, b), 0);
}

TEST(CompareIgnoreCase, Null)
{
    EXPECT_EQ(compareIgnoreCase(nullptr, nullptr), 0);
    // Only "not zero" is promised when one side is null; the sign is left open.
    EXPECT_NE(compareIgnoreCase(nullptr, "a"), 0);
    EXPECT_NE(compareIgnoreCase("a", nullptr), 0);
}

}  // namespace
}  // namespace kuldar
