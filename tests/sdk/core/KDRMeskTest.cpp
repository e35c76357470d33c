/*
 * Pins the text form of KDRMesk in both directions. A built message is written as type, colon,
 * name and a parenthesised list of key=value; entries, and initWithString reads such text back,
 * dropping malformed entries instead of failing. Two tables of cases drive the checks, and the
 * last test feeds a built message to the parser, where values come back as plain text whatever
 * type they had.
 */
#include "sdk/core/KDRMesk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Arguments = KDRMesk::Arguments;
using List = KDRMeskValue::List;

struct BuildCase {
    std::string name;
    char type;
    // Absent and empty arguments print alike, without parentheses, but arguments() must keep them
    // apart.
    std::optional<Arguments> arguments;
    std::string expected;
};

TEST(KDRMeskBuild, WritesTypeNameAndEntries)
{
    // Entries come out sorted by key, so b=2 given before a=x is written a=x;b=2;. True is written
    // as 1 and 10.0 as 10.
    const std::vector<BuildCase> cases{
        {"setlogs", 'b', Arguments{{"enable", 1}}, "b:setlogs(enable=1;)"},
        {"lookfortoys", 'b', std::nullopt, "b:lookfortoys"},
        {"lookfortoys", 'b', Arguments{}, "b:lookfortoys"},
        {"n", 'b', Arguments{{"k", List{"a", "b"}}}, "b:n(k=a,b;)"},
        {"n", 'f', Arguments{{"b", 2}, {"a", "x"}}, "f:n(a=x;b=2;)"},
        {"n", 'b', Arguments{{"k", true}}, "b:n(k=1;)"},
        {"n", 'b', Arguments{{"k", -40}}, "b:n(k=-40;)"},
        {"n", 'b', Arguments{{"k", std::numeric_limits<uint64_t>::max()}},
         "b:n(k=18446744073709551615;)"},
        {"n", 'b', Arguments{{"k", 1.5}}, "b:n(k=1.5;)"},
        {"n", 'b', Arguments{{"k", 10.0}}, "b:n(k=10;)"},
        {"n", 'b', Arguments{{"k", List{1, "x", 2.5}}}, "b:n(k=1,x,2.5;)"},
        {"n", 'b', Arguments{{"k", ""}}, "b:n(k=;)"},
    };
    for (const auto& c : cases) {
        const KDRMesk mesk(c.name, c.type, c.arguments);
        EXPECT_EQ(mesk.string(), c.expected);
        EXPECT_EQ(mesk.name(), c.name);
        EXPECT_EQ(mesk.type(), c.type);
        EXPECT_EQ(mesk.arguments(), c.arguments);
    }
}

struct ParseCase {
    std::string text;
    char type;
    std::string name;
    std::optional<Arguments> arguments;
};

TEST(KDRMeskParse, ReadsWhatItCanAndDropsTheRest)
{
    // The second character is skipped unchecked, and for type 's' the rest of the text is the
    // name, parentheses included. A body of one character or none gives no arguments, while the
    // two characters "ab" give an empty map. A value ends at a second '=', so k=a=b yields "a",
    // and a repeated key keeps its last value.
    const std::vector<ParseCase> cases{
        {"b:n(k=2;)", 'b', "n", Arguments{{"k", "2"}}},
        {"b:n", 'b', "n", std::nullopt},
        {"b:", 'b', "", std::nullopt},
        {"bx", 'b', "", std::nullopt},
        {"b?lookfortoys", 'b', "lookfortoys", std::nullopt},
        {"s:a(b=c;)", 's', "a(b=c;)", std::nullopt},
        {"b:x(a=1;b=2)", 'b', "x", Arguments{{"a", "1"}, {"b", "2"}}},
        {"b:x()", 'b', "x", std::nullopt},
        {"b:x(a)", 'b', "x", std::nullopt},
        {"b:n(k=v)", 'b', "n", Arguments{{"k", "v"}}},
        {"b:n(k=v;)", 'b', "n", Arguments{{"k", "v"}}},
        {"b:n(k=a=b;)", 'b', "n", Arguments{{"k", "a"}}},
        {"b:n(ab;k=v;)", 'b', "n", Arguments{{"k", "v"}}},
        {"b:n(ab)", 'b', "n", Arguments{}},
        {"b:n(k=1;k=2;)", 'b', "n", Arguments{{"k", "2"}}},
        {"b:n(k=1,2;)", 'b', "n", Arguments{{"k", "1,2"}}},
        {"b:n(k=;)", 'b', "n", Arguments{{"k", ""}}},
        {"b:n(=v;)", 'b', "n", Arguments{{"", "v"}}},
        {"b:n(a=1;;b=2;)", 'b', "n", Arguments{{"a", "1"}, {"b", "2"}}},
        {"b:x(a=1;(b=2;)", 'b', "x", Arguments{{"a", "1"}}},
        {"b:toyfound(ds=TX-1/L-40/u;)", 'b', "toyfound", Arguments{{"ds", "TX-1/L-40/u"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto mesk = KDRMesk::initWithString(c.text);
        ASSERT_TRUE(mesk.has_value());
        EXPECT_EQ(mesk->type(), c.type);
        EXPECT_EQ(mesk->name(), c.name);
        EXPECT_EQ(mesk->arguments(), c.arguments);
        // A parsed message returns its source text unchanged, including entries the parser
        // dropped.
        EXPECT_EQ(mesk->string(), c.text);
    }
}

TEST(KDRMeskParse, TextShorterThanTwoCharactersGivesNoMessage)
{
    EXPECT_FALSE(KDRMesk::initWithString("").has_value());
    EXPECT_FALSE(KDRMesk::initWithString("b").has_value());
    // validateString accepts the empty text that initWithString refuses, so it can't stand in for
    // checking the result.
    EXPECT_TRUE(KDRMesk::validateString(""));
}

TEST(KDRMeskParse, BuiltMessageReadsBackAsTexts)
{
    const KDRMesk built("settoyfilter", 'b',
                        Arguments{{"name", "prefix"}, {"prefixes", List{"TX-", "KS-"}}, {"n", 3}});
    const auto parsed = KDRMesk::initWithString(built.string());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->name(), "settoyfilter");
    EXPECT_EQ(parsed->arguments(),
              (Arguments{{"name", "prefix"}, {"prefixes", "TX-,KS-"}, {"n", "3"}}));
}

}  // namespace
