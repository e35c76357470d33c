/*
 * Checks the text message format in both directions. A table of texts goes through the parser, and
 * each row compares the type, routing key, name, arguments and the first logged error; further
 * tests fix the writer's exact output and feed it back to the parser. Syntax errors are not part
 * of the parsed result, so they are observed through a log capture made for each run.
 */
#include "link/bridge/MeskParser.h"
#include "link/bridge/MeskRouter.h"
#include "link/util/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kuldar {
namespace {

constexpr const char* kArgError = "*** ERROR *** Syntax error: ARG must be followed by = VALUE";

// Rows leave out argError unless they expect the error; its default of false then makes the test
// fail if kArgError is the first error logged.
struct ParseCase {
    std::string text;
    std::string routingKey;
    std::string name;
    MeskArguments arguments;
    bool argError = false;
};

// GoogleTest finds this by argument-dependent lookup; printing through PrintToString escapes tabs
// and embedded NULs, so a failing row stays readable.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class MeskParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MeskParse, ReadsTypeNameAndArguments)
{
    Log_setEnabled(true);
    test::LogCapture log;
    const ParseCase& c = GetParam();
    const MeskMessage message = MeskParser::parse(c.text);
    EXPECT_EQ(message.type, c.text.front());
    EXPECT_EQ(message.routingKey, c.routingKey);
    EXPECT_EQ(message.name, c.name);
    EXPECT_EQ(message.arguments, c.arguments);
    // The emptiness check must come first, because front() on an empty list is undefined.
    const bool logged = !log.errors().empty() && log.errors().front() == kArgError;
    EXPECT_EQ(logged, c.argError);
}

using A = MeskArguments;

// The routing key is the text up to the end of the name, blanks after the colon included, while
// the name drops them. Leading blanks of a value go and trailing ones stay: "a=1 ,2" gives "1 "
// and "2". Text ending right after "=" leaves the key without values, but a blank there yields one
// empty value. The two NUL rows pass their length, 13, since a plain literal would stop at the
// NUL.
INSTANTIATE_TEST_SUITE_P(Grammar, MeskParse, ::testing::Values(
    // Names, routing keys and the optional argument list.
    ParseCase{"b:lookfortoys", "b:lookfortoys", "lookfortoys", {}},
    ParseCase{"b:lookfortoys()", "b:lookfortoys", "lookfortoys", {}},
    ParseCase{"b:lookfortoys \t()", "b:lookfortoys", "lookfortoys", {}},
    ParseCase{"b: lookfortoys()", "b: lookfortoys", "lookfortoys", {}},
    ParseCase{"b:x.y_Z9(a=1)", "b:x.y_Z9", "x.y_Z9", A{{"a", {"1"}}}},
    ParseCase{"b:x-y(a=1)", "b:x", "x", {}},
    ParseCase{"b:", "b:", "", {}},
    // Values: blanks, lists, empty values, repeated keys.
    ParseCase{"b:x(a=1 ,2;)", "b:x", "x", A{{"a", {"1 ", "2"}}}},
    ParseCase{"b:x( a = 1 ; b=2)", "b:x", "x", A{{"a", {"1 "}}, {"b", {"2"}}}},
    ParseCase{"b:x(a=;b=)", "b:x", "x", A{{"a", {""}}, {"b", {""}}}},
    ParseCase{"b:x(a=1,)", "b:x", "x", A{{"a", {"1", ""}}}},
    ParseCase{"b:x(a=  ", "b:x", "x", A{{"a", {""}}}},
    ParseCase{"b:x(a=", "b:x", "x", A{{"a", {}}}},
    ParseCase{"b:x(k=1;k=2;)", "b:x", "x", A{{"k", {"2"}}}},
    ParseCase{"b:x(=1;)", "b:x", "x", A{{"", {"1"}}}},
    ParseCase{"b:x(a=1 b=2)", "b:x", "x", A{{"a", {"1 b=2"}}}},
    ParseCase{"b:x(b=2;a=1;)", "b:x", "x", A{{"a", {"1"}}, {"b", {"2"}}}},
    // Quotes keep separators; a backslash keeps its quote; an open quote takes the rest.
    ParseCase{"b:x(a='x,y';)", "b:x", "x", A{{"a", {"x,y"}}}},
    ParseCase{"b:x(a=\"p\\\"q;)\";b=1)", "b:x", "x", A{{"a", {"p\\\"q;)"}}, {"b", {"1"}}}},
    ParseCase{"b:x(a='q' , \"r\" ;b=1)", "b:x", "x", A{{"a", {"q", "r"}}, {"b", {"1"}}}},
    ParseCase{"b:x(a='open;b=1)", "b:x", "x", A{{"a", {"open;b=1)"}}}},
    ParseCase{"b:x(a='", "b:x", "x", A{{"a", {""}}}},
    // What cannot be read ends the list, keeping what came before.
    ParseCase{"b:x(a='q'z;b=1)", "b:x", "x", A{{"a", {"q"}}}},
    ParseCase{"b:x(a=1)junk(b=2)", "b:x", "x", A{{"a", {"1"}}}},
    ParseCase{"b:x(a=1;b", "b:x", "x", A{{"a", {"1"}}}, true},
    ParseCase{"b:getnameds(ds)", "b:getnameds", "getnameds", {}, true},
    ParseCase{"b:x(a-b=1)", "b:x", "x", {}, true},
    ParseCase{std::string("b:x(a=1;b\0=2)", 13), "b:x", "x", A{{"a", {"1"}}}, true},
    ParseCase{std::string("b:x(a=1\0;b=2)", 13), "b:x", "x", A{{"a", {"1"}}}}));

TEST(MeskWrite, SortsKeysAndAlwaysWritesParentheses)
{
    EXPECT_EQ(MeskRouter::write('b', "toyfound", A{{"ds", {"A/L-40/u"}}}), "b:toyfound(ds=A/L-40/u;)");
    // The keys are given as b, a and written as a, b.
    EXPECT_EQ(MeskRouter::write('b', "x", A{{"b", {"2"}}, {"a", {"1", "3"}}}), "b:x(a=1,3;b=2;)");
    EXPECT_EQ(MeskRouter::write('b', "commandqueuereset", {}), "b:commandqueuereset()");
    // Nothing is quoted or escaped.
    EXPECT_EQ(MeskRouter::write('b', "x", A{{"k", {"a,b;c)"}}}), "b:x(k=a,b;c);)");
    // An empty list is written like a single empty value, so parsing this text would give {""} and
    // not {}.
    EXPECT_EQ(MeskRouter::write('b', "x", A{{"k", {}}}), "b:x(k=;)");
}

TEST(MeskWrite, ParserReadsBackWhatTheWriterWrote)
{
    // Chosen to survive unquoted writing: no value holds a separator, while the empty last prefix
    // and the trailing blanks of "x  " must come back unchanged.
    const A arguments{{"ds", {"TX-12AB/L-61/0a1b"}}, {"name", {"prefix"}}, {"prefixes", {"TX-", "KS-", ""}},
                      {"trail", {"x  "}}};
    const MeskMessage message = MeskParser::parse(MeskRouter::write('b', "settoyfilter", arguments));
    EXPECT_EQ(message.name, "settoyfilter");
    EXPECT_EQ(message.arguments, arguments);
}

}  // namespace
}  // namespace kuldar
