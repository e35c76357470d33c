#include "link/util/Scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kuldar {
namespace {

int32_t len(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

TEST(Scan, MissingTextSetOrCountReturnsStart)
{
    const char* text = "abc";
    EXPECT_EQ(skipChars(text, 0, " "), text);
    EXPECT_EQ(skipChars(text, -2, " "), text);
    EXPECT_EQ(skipChars(text, 3, nullptr), text);
    EXPECT_EQ(skipChars(nullptr, 3, " "), nullptr);
    EXPECT_EQ(findChars(text, 0, "c"), text);
    EXPECT_EQ(findChars(text, 3, nullptr), text);
    EXPECT_EQ(skipIdentifier(text, 0), text);
    EXPECT_EQ(findIdentifierOrEnd(nullptr, 3), nullptr);
    EXPECT_EQ(findDigitOrEnd(text, 10, -1), text);
}

TEST(SkipChars, StopsAtFirstCharacterOutsideTheSet)
{
    const char* text = "  \tname";
    EXPECT_EQ(skipChars(text, len(text), " \t"), text + 3);
    // All within n in the set: text + n.
    EXPECT_EQ(skipChars(text, 2, " \t"), text + 2);
    // The terminating zero is never in the set.
    const char* blanks = "   ";
    EXPECT_EQ(skipChars(blanks, 10, " "), blanks + 3);
    // An empty set skips nothing.
    EXPECT_EQ(skipChars(text, len(text), ""), text);
}

TEST(FindChars, FindsFirstCharacterInTheSet)
{
    const char* text = "key=1,2;";
    EXPECT_EQ(findChars(text, len(text), ",;)"), text + 5);
    EXPECT_EQ(findChars(text, 5, ",;)"), text + 5);
    EXPECT_EQ(findChars(text, len(text), ""), text + len(text));
    EXPECT_EQ(findChars(text, len(text), "#"), text + len(text));
}

TEST(FindChars, ReadsAllNCharactersPastAZero)
{
    const char data[] = {'a', '\0', 'b', ';', '\0'};
    EXPECT_EQ(findChars(data, 4, ";"), data + 3);
    // A zero is never found, even though it ends the set.
    EXPECT_EQ(findChars(data, 4, "x"), data + 4);
}

TEST(SkipIdentifier, NameCharacters)
{
    const char* text = "look_for.Toys9(x)";
    EXPECT_EQ(skipIdentifier(text, len(text)), text + 14);
    EXPECT_EQ(skipIdentifier(text, 4), text + 4);
    const char* name = "abc";
    EXPECT_EQ(skipIdentifier(name, 10), name + 3);  // stops at the terminating zero
    const char* dash = "-x";
    EXPECT_EQ(skipIdentifier(dash, 2), dash);
}

TEST(FindIdentifierOrEnd, StopsAtNameCharacterOrZero)
{
    const char* text = " ,;x";
    EXPECT_EQ(findIdentifierOrEnd(text, len(text)), text + 3);
    EXPECT_EQ(findIdentifierOrEnd(text, 2), text + 2);
    const char* dot = "  .";
    EXPECT_EQ(findIdentifierOrEnd(dot, 3), dot + 2);
    const char* none = " ;";
    EXPECT_EQ(findIdentifierOrEnd(none, 10), none + 2);  // the terminating zero
}

TEST(FindDigitOrEnd, DigitsOfTheBase)
{
    const char* text = "x=fF9";
    EXPECT_EQ(findDigitOrEnd(text, 16, len(text)), text + 2);
    EXPECT_EQ(findDigitOrEnd(text, 10, len(text)), text + 4);
    EXPECT_EQ(findDigitOrEnd(text, 8, 3), text + 3);
    const char* none = "xyz";
    EXPECT_EQ(findDigitOrEnd(none, 10, 10), none + 3);  // the terminating zero
}

TEST(QuotedToken, ClosedToken)
{
    const char* text = "'x,y';";
    const char* start = nullptr;
    const char* end = nullptr;
    const char* after = quotedToken(&start, &end, text, len(text));
    EXPECT_EQ(std::string(start, end), "x,y");
    EXPECT_EQ(end, text + 4);
    EXPECT_EQ(after, text + 5);
}

TEST(QuotedToken, EscapedQuoteDoesNotEndTheToken)
{
    const char* text = R"("a\"b" )";
    const char* start = nullptr;
    const char* end = nullptr;
    const char* after = quotedToken(&start, &end, text, len(text));
    EXPECT_EQ(std::string(start, end), R"(a\"b)");
    EXPECT_EQ(after, end + 1);
    // The other kind of quote is not escaped by a backslash.
    const char* other = R"('a\"b')";
    quotedToken(&start, &end, other, len(other));
    EXPECT_EQ(std::string(start, end), R"(a\"b)");
}

TEST(QuotedToken, CountBelowOne)
{
    const char* text = "'a'";
    const char* start = nullptr;
    const char* end = nullptr;
    EXPECT_EQ(quotedToken(&start, &end, text, 0), text);
    EXPECT_EQ(start, text);
    EXPECT_EQ(end, text);
}

TEST(QuotedToken, UnterminatedNeverGoesBeyondTheCount)
{
    const char* start = nullptr;
    const char* end = nullptr;
    // Only the quote itself.
    const char* quote = "'";
    EXPECT_EQ(quotedToken(&start, &end, quote, 1), quote + 1);
    EXPECT_EQ(start, quote + 1);
    EXPECT_EQ(end, quote + 1);

    const char* text = "'abc";
    EXPECT_EQ(quotedToken(&start, &end, text, 4), text + 4);
    EXPECT_EQ(std::string(start, end), "abc");
    EXPECT_EQ(end, text + 4);

    // The closing quote lies beyond n: it is not read.
    const char* longer = "'abc'";
    EXPECT_EQ(quotedToken(&start, &end, longer, 3), longer + 3);
    EXPECT_EQ(end, longer + 3);
}

TEST(QuotedToken, BackslashAtTheLastCountedCharacterReadsNoFurther)
{
    // The quote after the backslash lies beyond n and must not be looked at.
    const char data[] = {'"', 'a', '\\', '"', '"'};
    const char* start = nullptr;
    const char* end = nullptr;
    EXPECT_EQ(quotedToken(&start, &end, data, 3), data + 3);
    EXPECT_EQ(end, data + 3);
}

TEST(QuotedToken, StopsAtTheTerminatingZero)
{
    const char* text = "'ab";
    const char* start = nullptr;
    const char* end = nullptr;
    // A count that runs past the text: the scan still ends at its terminating zero.
    EXPECT_EQ(quotedToken(&start, &end, text, 50), text + 3);
    EXPECT_EQ(end, text + 3);
    const char* empty = "";
    EXPECT_EQ(quotedToken(&start, &end, empty, 5), empty);
    EXPECT_EQ(start, empty);
}

TEST(QuotedToken, OutsMayBeNull)
{
    const char* text = "'a'b";
    EXPECT_EQ(quotedToken(nullptr, nullptr, text, len(text)), text + 3);
}

}  // namespace
}  // namespace kuldar
