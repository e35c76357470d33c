/*
 * Checks the text form of messages and the string helpers. Parsing turns a type letter, a name and
 * keyed value lists into a message, or gives null if the text is not a whole message; writing does
 * the reverse with sorted keys. Lookups return a status and fill an output argument, so a missing
 * key, several values and an empty value can be told apart.
 */
#include "firmware/engine/Mesk.h"
#include "firmware/engine/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater {
namespace {

using Strings = std::vector<std::string>;

TEST(MeskTest, ReadsTheTextsOfTheExchange)
{
    const auto start = Mesk::parse("f:start(id=0;)");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->type(), Mesk::Type::f);
    EXPECT_EQ(start->name(), "start");
    std::string id;
    EXPECT_EQ(start->getValue("id", id), 0);
    EXPECT_EQ(id, "0");

    const auto create = Mesk::parse("b:create(path=a,b;)");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->type(), Mesk::Type::b);
    // Preset so that the test can see that a failed lookup leaves the output alone. The key holds
    // two values, which the single-value getter refuses with -203; getValues returns both.
    std::string path = "unchanged";
    EXPECT_EQ(create->getValue("path", path), -203);
    EXPECT_EQ(path, "unchanged");
    Strings paths;
    EXPECT_EQ(create->getValues("path", paths), 0);
    EXPECT_EQ(paths, (Strings{"a", "b"}));

    const auto pump = Mesk::parse("c:messagepump()");
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->type(), Mesk::Type::c);
    EXPECT_TRUE(pump->arguments().empty());
}

TEST(MeskTest, KeepsOnlyEntriesClosedBySemicolons)
{
    // The entry lacks its semicolon and is dropped, but the message itself is still valid. Both
    // getters then report the key as missing with -200.
    const auto unclosed = Mesk::parse("f:x(k=v)");
    ASSERT_NE(unclosed, nullptr);
    std::string value;
    EXPECT_EQ(unclosed->getValue("k", value), -200);
    Strings values;
    EXPECT_EQ(unclosed->getValues("k", values), -200);

    const auto empty = Mesk::parse("b:x(k=;)");
    ASSERT_NE(empty, nullptr);
    // An empty value counts as present: the status is 0 and the old content is overwritten with an
    // empty string.
    value = "unchanged";
    EXPECT_EQ(empty->getValue("k", value), 0);
    EXPECT_EQ(value, "");

    // Keys may hold "," and ";", a later entry replaces an earlier one, and what follows ")" is ignored.
    const auto odd = Mesk::parse("f:x(a,b;c=1;a,b;c=2;)trailing");
    ASSERT_NE(odd, nullptr);
    // The key runs up to the "=", so both entries have the key "a,b;c", first with 1 and then with
    // 2.
    EXPECT_EQ(odd->getValue("a,b;c", value), 0);
    EXPECT_EQ(value, "2");
}

TEST(MeskTest, RefusesTextsThatAreNotWholeMessages)
{
    // The colon, both parentheses and a known lower-case type letter are required. Text after the
    // closing parenthesis is ignored, but a missing parenthesis is not forgiven.
    for (const char* text : {"", "f", "f:", "f:messagepump", "fmessagepump()", "x:start()", "F:start()",
                             "f:start(id=0;", "f:start(id=0"}) {
        EXPECT_EQ(Mesk::parse(text), nullptr) << text;
    }
    // The length of 6 takes in the zero byte and the parenthesis after it; a plain C string would
    // end at "f:a(".
    EXPECT_EQ(Mesk::parse(std::string_view("f:a(\0)", 6))->name(), std::string("a"));
}

TEST(MeskTest, WritesKeysInAscendingOrder)
{
    EXPECT_EQ(Mesk::parse("b:x(b=2;a=1;)")->toString(), "b:x(a=1;b=2;)");
    EXPECT_EQ(Mesk(Mesk::Type::f, "failed", {{"id", {"3"}}, {"errorcode", {"-401"}}}).toString(),
              "f:failed(errorcode=-401;id=3;)");
    // The empty middle value stays visible as two commas in a row.
    EXPECT_EQ(Mesk(Mesk::Type::f, "path", {{"p", {"a", "", "b"}}}).toString(), "f:path(p=a,,b;)");
    EXPECT_EQ(Mesk(Mesk::Type::c, "messagepump").toString(), "c:messagepump()");
    // A type outside the enumeration is written as "_" instead of failing.
    EXPECT_EQ(Mesk(static_cast<Mesk::Type>(7), "odd").toString(), "_:odd()");
}

TEST(MeskTest, WrittenTextReadsBackAsTheSameMessage)
{
    for (const char* text : {"f:created(id=12;)", "b:getbthstate(state=on;)", "f:x(=;k=,;)", "c:n:a)me()"}) {
        const auto first = Mesk::parse(text);
        ASSERT_NE(first, nullptr) << text;
        const auto second = Mesk::parse(first->toString());
        ASSERT_NE(second, nullptr) << text;
        // Compares messages rather than texts, because writing sorts the keys and drops whatever
        // followed the closing parenthesis.
        EXPECT_EQ(*first, *second) << text;
    }
}

TEST(StringUtilsTest, SplitsAsLines)
{
    // Pieces are appended, so existing content must survive. A trailing separator adds no empty
    // piece, while a leading or doubled one does.
    Strings pieces{"kept"};
    string_utils::split("a,,b,", ',', pieces);
    EXPECT_EQ(pieces, (Strings{"kept", "a", "", "b"}));
    Strings none;
    string_utils::split("", ',', none);
    EXPECT_TRUE(none.empty());
    Strings leading;
    string_utils::split(",a", ',', leading);
    EXPECT_EQ(leading, (Strings{"", "a"}));
}

TEST(StringUtilsTest, UpperCasesOnlyAsciiLetters)
{
    // The byte 0xE9 is not ASCII and must come through unchanged, while the "z" after it is
    // raised.
    EXPECT_EQ(string_utils::toUpper("kest-ab12:\xe9z"), "KEST-AB12:\xe9Z");
}

}  // namespace
}  // namespace firmware_updater
