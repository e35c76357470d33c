/*
 * Checks three kinds of text parsing: values looked up by key in lists such as "a=1;b=2;", runs of
 * numbers turned into bytes, and names looked up in tables without regard to case. A key lookup
 * hands back a pointer into the caller's text plus a length, so the value is not zero-terminated
 * and lives only as long as that text. The number readers build on the same rule that a value
 * counts once its ";" or ")" lies within the given text length. The tests share no state and can
 * run in any order.
 */
#include "link/util/Arguments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kuldar {
namespace {

int32_t len(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

std::string found(const char* key, const char* text)
{
    const char* value = nullptr;
    const int32_t length = findArgument(key, 0, text, len(text), &value);
    return length < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(length));
}

TEST(FindArgument, ValueRunsToSemicolonOrParenthesis)
{
    EXPECT_EQ(found("size", "size=128;"), "128");
    EXPECT_EQ(found("size", "(a=1;size=0x10)"), "0x10");
    EXPECT_EQ(found("a", "a=;"), "");
}

TEST(FindArgument, KeyMayEndALongerWord)
{
    // "id" is found at offset 3 inside "toyid", the equals sign is at 5 and the value starts at 6.
    // No word boundary is needed before the key, so a short key can hit the tail of a longer one
    // that comes earlier in the text.
    const char* text = "toyid=3;";
    const char* value = nullptr;
    EXPECT_EQ(findArgument("id", 0, text, len(text), &value), 1);
    EXPECT_EQ(value, text + 6);
}

TEST(FindArgument, SkipsOccurrencesNotFollowedByEquals)
{
    // The first "id" is followed by "x", so the search goes on to the one at offset 6 instead of
    // giving up.
    EXPECT_EQ(found("id", "idx=1;id=2;"), "2");
}

TEST(FindArgument, KeyLengthTakesAPrefixOfTheKey)
{
    // With a key length of 2 only "ab" is compared; the "c" need not occur in the text.
    const char* text = "ab=5;";
    const char* value = nullptr;
    EXPECT_EQ(findArgument("abc", 2, text, len(text), &value), 1);
    EXPECT_EQ(*value, '5');
}

TEST(FindArgument, Failures)
{
    const char* value = nullptr;
    const char* text = "size=128;";
    // The entry is there and complete, but without a place for the value pointer the call fails.
    EXPECT_EQ(findArgument("size", 0, text, len(text), nullptr), -1);
    EXPECT_EQ(found("buf", "size=128;"), "<none>");
    // No terminator before the end of the text.
    EXPECT_EQ(found("size", "size=128"), "<none>");
    // The value would start at the text's end.
    EXPECT_EQ(found("size", "size="), "<none>");
    // The text length hides the terminator.
    EXPECT_EQ(findArgument("size", 0, text, 8, &value), -1);
    // Five characters cover just "size=", so the value would start where the text ends.
    EXPECT_EQ(findArgument("size", 0, text, 5, &value), -1);
    EXPECT_EQ(findArgument(nullptr, 0, text, len(text), &value), -1);
    EXPECT_EQ(findArgument("size", 0, nullptr, 4, &value), -1);
}

TEST(FindArgument, NeverReadsPastTheTextsEnd)
{
    // A text length that runs past the terminating zero: the zero ends the text.
    const char text[] = "a=1";
    const char* value = nullptr;
    EXPECT_EQ(findArgument("a", 0, text, 1000, &value), -1);
    // Data cut out of a larger buffer without a terminating zero.
    const char data[] = {'k', '=', '7'};
    // The array has exactly three bytes, so looking for a terminator at index 3 would read outside
    // it. The length is the only thing that stops the search.
    EXPECT_EQ(findArgument("k", 0, data, 3, &value), -1);
}

TEST(ArgumentNumbers, PrefixRules)
{
    // A value's prefix picks its base: plain digits are decimal, 0x is hexadecimal and a leading 0
    // is octal, so 017 is 1 * 8 + 7 = 15.
    const char* text = "d=42;h=0x1F;o=017;big=0x1FF;bad=zz;";
    uint32_t u32 = 99;
    EXPECT_EQ(argumentU32("d", 0, text, len(text), &u32), 0);
    EXPECT_EQ(u32, 42u);
    EXPECT_EQ(argumentU32("h", 0, text, len(text), &u32), 0);
    EXPECT_EQ(u32, 0x1Fu);
    EXPECT_EQ(argumentU32("o", 0, text, len(text), &u32), 0);
    EXPECT_EQ(u32, 15u);
    // Text without digits still counts as a found value and gives 0 with a success result. A
    // caller cannot tell it from a real 0.
    EXPECT_EQ(argumentU32("bad", 0, text, len(text), &u32), 0);
    EXPECT_EQ(u32, 0u);

    uint8_t u8 = 0;
    EXPECT_EQ(argumentU8("big", 0, text, len(text), &u8), 0);
    // 0x1FF is 511 and does not fit into a byte; the call succeeds all the same and its low eight
    // bits, 0xFF, come out.
    EXPECT_EQ(u8, 0xFF);
    EXPECT_EQ(argumentU8("d", 0, text, len(text), &u8), 0);
    EXPECT_EQ(u8, 42);
}

TEST(ArgumentNumbers, FailureLeavesOutUnchanged)
{
    // The digits are readable but no terminator follows, so the lookup fails before any
    // conversion. Because the output keeps its 7, a caller can store a default there first.
    const char* text = "d=42";
    uint32_t u32 = 7;
    EXPECT_EQ(argumentU32("d", 0, text, len(text), &u32), -1);
    EXPECT_EQ(u32, 7u);
    uint8_t u8 = 9;
    EXPECT_EQ(argumentU8("x", 0, text, len(text), &u8), -1);
    EXPECT_EQ(u8, 9);
    EXPECT_EQ(argumentU32("d", 0, "d=1;", 4, nullptr), -1);
}

TEST(ArgumentNumbers, ValueIsReadOnlyUpToItsTerminator)
{
    // The digits after ";" belong to another entry.
    const char* text = "a=1;2";
    uint32_t u32 = 0;
    EXPECT_EQ(argumentU32("a", 0, text, len(text), &u32), 0);
    EXPECT_EQ(u32, 1u);
}

TEST(ParseNumbers, ReadsNumbersIntoBytes)
{
    uint8_t out[8] = {};
    // Commas and blanks only separate. 010 is octal 8, -1 wraps to 0xFF, and 300 (0x12C) keeps its
    // low byte 0x2C. The result is the count of bytes written.
    EXPECT_EQ(parseNumbers("1, 2, 0x10, 010, -1, 300", out, 8), 6);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 0x10);
    EXPECT_EQ(out[3], 8);
    EXPECT_EQ(out[4], 0xFF);
    EXPECT_EQ(out[5], 300 & 0xFF);
}

TEST(ParseNumbers, StopsAtTheMaximum)
{
    // The third byte is a guard: it would change if the maximum of 2 were overstepped.
    uint8_t out[3] = {0, 0, 0xEE};
    EXPECT_EQ(parseNumbers("1 2 3 4", out, 2), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 0xEE);
}

TEST(ParseNumbers, EdgeCases)
{
    uint8_t out[4] = {};
    // A maximum of 0 writes nothing, even though the text holds numbers.
    EXPECT_EQ(parseNumbers("1 2", out, 0), 0);
    EXPECT_EQ(parseNumbers("none", out, 4), 0);
    EXPECT_EQ(parseNumbers("", out, 4), 0);
    EXPECT_EQ(parseNumbers(nullptr, out, 4), 0);
    // A dash that starts no number is stepped over, not read as a run of zeros.
    EXPECT_EQ(parseNumbers("a-b 5", out, 4), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(parseNumbers("-", out, 4), 0);
}

TEST(IndexOfName, CaseInsensitiveLookup)
{
    // The last entry closes the list: an empty text here, a null pointer in the list further down.
    const char* names[] = {"on", "off", "NotSupported", ""};
    EXPECT_EQ(indexOfName(names, "OFF"), 1);
    EXPECT_EQ(indexOfName(names, "notsupported"), 2);
    // "of" is only the beginning of "off"; a name has to match in full.
    EXPECT_EQ(indexOfName(names, "of"), -1);
    EXPECT_EQ(indexOfName(names, "maybe"), -1);
    // With a length: the entry must have exactly that length.
    EXPECT_EQ(indexOfName(names, "OFFSET", 3), 1);
    EXPECT_EQ(indexOfName(names, "ONE", 2), 0);
    // Both "on" and "off" begin with "o", but neither is one character long.
    EXPECT_EQ(indexOfName(names, "o", 1), -1);
    const char* nullEnded[] = {"a", nullptr};
    EXPECT_EQ(indexOfName(nullEnded, "A"), 0);
    EXPECT_EQ(indexOfName(nullEnded, "b"), -1);
    EXPECT_EQ(indexOfName(names, nullptr), -1);
}

TEST(ValueForName, FallsBackToTheEndingPair)
{
    // The pair with the null name holds the value for names that are not in the table, and for a
    // null name too.
    const NameValue<int> table[] = {{"prefix", 1}, {"proximity", 2}, {nullptr, -1}};
    EXPECT_EQ(valueForName(table, "PREFIX"), 1);
    EXPECT_EQ(valueForName(table, "proximity"), 2);
    EXPECT_EQ(valueForName(table, "other"), -1);
    // Only the first six characters, "prefix", are compared.
    EXPECT_EQ(valueForName(table, "prefixes", 6), 1);
    EXPECT_EQ(valueForName(table, nullptr), -1);
}

}  // namespace
}  // namespace kuldar
