/*
 * Drives the router from message text to handler result. The fixture plugs a recording stub into
 * the route table's rows, so a test can tell whether a handler ran, what it was given and whether
 * the reply was touched. Parameterised suites feed texts that must be refused before a handler
 * runs, and the remaining tests cover the order of the router's checks, repeated init, shell text
 * and a handler that destroys its router. Handlers have to be set after init, because init drops
 * them.
 */
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouteTable.h"
#include "link/bridge/MeskRouter.h"
#include "link/util/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kuldar {
namespace {

// The route table as the core's hosts rely on it, row by row.
struct ExpectedRow {
    std::string name;
    // 0x1000 marks the rows the tests treat as enabled; the one row with 0x0FFF must report itself
    // disabled.
    uint16_t flags;
    // Empty when the row demands no argument.
    std::string requiredKey;
    // What route answers when the required key has no value; 0 in rows without a required key.
    int32_t missingResult;
};

// Order counts, since the table is compared index by index. The key fwgetversmainapp occurs twice,
// and the later row is the one a lookup meets first.
const std::vector<ExpectedRow> kExpectedRows = {
    {"fwgetversmainapp", 0x1000, "", 0},      {"settoyfilter", 0x1000, "", 0},
    {"lookfortoys", 0x1000, "", 0},           {"stoplookfortoys", 0x1000, "", 0},
    {"btscanstart", 0x1000, "", 0},           {"btscanstop", 0x1000, "", 0},
    {"getnameds", 0x1000, "ds", -1606},       {"getidds", 0x1000, "ds", -1606},
    {"gettypeds", 0x1000, "ds", -1606},       {"getrssids", 0x1000, "ds", -1606},
    {"connecttoyds", 0x1000, "", 0},          {"disconnecttoy", 0x1000, "", 0},
    {"reconnecttoy", 0x1000, "", 0},          {"fwgetversmainapp", 0x0FFF, "", 0},
    {"getbuildid", 0x1000, "", 0},            {"corereset", 0x1000, "", 0},
    {"setlogs", 0x1000, "", 0},               {"bthleserviceloop", 0x1000, "", 0},
    {"getbthstate", 0x1000, "", 0},           {"initshell", 0x1000, "", 0},
    {"jniexceptioncheck", 0x1000, "", 0},     {"createbuf", 0x1000, "", 0},
    {"destroybuf", 0x1000, "buf", -1609},     {"getcfg", 0x1000, "", 0},
    {"getpairedclassic", 0x1000, "", 0},      {"setapicommandqueue", 0x1000, "", 0},
    {"sleepanddisconnect", 0x1000, "", 0},
};

// Holds copies, so a test can inspect the arguments after route has returned.
struct Call {
    std::string name;
    void* object;
    MeskArguments arguments;
};

// A marker that is compared but not dereferenced here, so it needs no object behind it.
void* const kRobot = reinterpret_cast<void*>(0x5150);

// A router with a recording stub behind every row: each answers 7 and replies its own name.
class MeskRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log_setEnabled(true);
        // Must precede the setHandler calls: before init there are no rows to plug into, and a
        // later init would discard the handlers.
        router.init();
        for (const MeskRouteRow& row : meskRouteTable()) {
            const std::string name(row.name);
            // The name is captured by value because the loop's string ends with each pass, while
            // the stub lives on in the router. For fwgetversmainapp both passes reach the disabled
            // head, so the row behind it gets no stub.
            router.setHandler(name, [this, name](void* object, const MeskArguments& arguments, std::string& reply) {
                calls.push_back({name, object, arguments});
                reply = "re:" + name;
                // Differs from the result codes listed in the expected rows, so a 7 from route
                // shows that a stub ran.
                return 7;
            });
        }
    }

    int32_t route(std::string_view text)
    {
        // Reset before each call, so a message refused without a handler is recognised by the
        // reply still reading "untouched".
        reply = "untouched";
        return router.route(kRobot, text, reply);
    }

    MeskRouter router;
    std::vector<Call> calls;
    std::string reply;
    test::LogCapture log;
};

TEST_F(MeskRouterTest, TableHoldsEveryRowInOrder)
{
    const auto table = meskRouteTable();
    // Fatal on mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(table.size(), kExpectedRows.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].type, 'b');
        EXPECT_EQ(table[i].name, kExpectedRows[i].name);
        EXPECT_EQ(table[i].flags, kExpectedRows[i].flags);
        EXPECT_EQ(table[i].required.key, kExpectedRows[i].requiredKey);
        EXPECT_EQ(table[i].required.missingResult, kExpectedRows[i].missingResult);
    }
    // The later, disabled row heads the chain and shadows the first.
    const MeskRoute* head = router.find("b:fwgetversmainapp");
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->enabled());
    ASSERT_NE(head->next, nullptr);
    EXPECT_TRUE(head->next->enabled());
    EXPECT_EQ(head->next->next, nullptr);
}

TEST_F(MeskRouterTest, EveryEnabledRowCallsItsHandlerWithHandleArgumentsAndReply)
{
    for (const ExpectedRow& row : kExpectedRows) {
        // The name is excluded as well as the flags: the first fwgetversmainapp row is enabled,
        // yet the disabled one in front of it answers.
        if (row.flags != 0x1000 || row.name == "fwgetversmainapp") continue;
        SCOPED_TRACE(row.name);
        calls.clear();
        // Gives two keys in either case: getnameds is sent as "b:getnameds(ds=v;extra=a,b;)" and
        // lookfortoys as "b:lookfortoys(x=1;extra=a,b;)", hence the size of 2 below.
        const std::string arguments = row.requiredKey.empty() ? "x=1" : row.requiredKey + "=v";
        EXPECT_EQ(route("b:" + row.name + "(" + arguments + ";extra=a,b;)"), 7);
        EXPECT_EQ(reply, "re:" + row.name);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].name, row.name);
        EXPECT_EQ(calls[0].object, kRobot);
        EXPECT_EQ(calls[0].arguments.values("extra"), (MeskArguments::Values{"a", "b"}));
        EXPECT_EQ(calls[0].arguments.size(), 2U);
    }
}

TEST_F(MeskRouterTest, RequiredArgumentWithoutAValueAnswersTheRowsCode)
{
    for (const ExpectedRow& row : kExpectedRows) {
        if (row.requiredKey.empty()) continue;
        SCOPED_TRACE(row.name);
        // For ds the tails include "(ds=", where the text ends before a value exists, and
        // "(d=1;)", which shows that a mere beginning of the key does not satisfy the row.
        const std::vector<std::string> tails = {"", "()", "(" + row.requiredKey + "=", "(" + row.requiredKey + ")",
                                                "(other=1;)", "(" + row.requiredKey.substr(0, 1) + "=1;)"};
        for (const std::string& tail : tails) {
            EXPECT_EQ(route("b:" + row.name + tail), row.missingResult) << tail;
        }
        EXPECT_EQ(reply, "untouched");
        EXPECT_TRUE(calls.empty());
        // An empty value is a value: the handler decides what it means.
        EXPECT_EQ(route("b:" + row.name + "(" + row.requiredKey + "=;)"), 7);
        EXPECT_EQ(calls.size(), 1U);
        // Empties the record of the successful call; otherwise the next row's check for no calls
        // would fail.
        calls.clear();
    }
}

TEST_F(MeskRouterTest, DisabledRowAnswersWithoutHandlerOrErrorLine)
{
    EXPECT_EQ(route("b:fwgetversmainapp()"), kMeskBadArgument);
    EXPECT_EQ(route("b:fwgetversmainapp"), kMeskBadArgument);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.errors().empty());
    // A handler plugged into the key goes to the disabled head and is never called.
    router.setHandler("fwgetversmainapp", [](void*, const MeskArguments&, std::string&) { return 0; });
    // The handler just plugged in would answer 0, so the unchanged code shows that it did not run.
    EXPECT_EQ(route("b:fwgetversmainapp()"), kMeskBadArgument);
}

struct BadInput {
    std::string text;
    int32_t result;
    std::string errorLine;  // how the one error line starts; empty: no error line
};

// Cut to 60 characters because one case is longer than the router's limit and would flood the test
// output.
void PrintTo(const BadInput& c, std::ostream* out) { *out << ::testing::PrintToString(c.text.substr(0, 60)); }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MeskRouterBadInput : public MeskRouterTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(MeskRouterBadInput, AnswersTheRoutersCodeAndCallsNothing)
{
    const BadInput& c = GetParam();
    EXPECT_EQ(route(c.text), c.result);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reply, "untouched");
    if (c.errorLine.empty()) {
        EXPECT_TRUE(log.errors().empty());
    } else {
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1U);
        // rfind with position 0 tests for a prefix, which lets a case give just the start of a
        // long line.
        EXPECT_EQ(errors[0].rfind("*** ERROR *** " + c.errorLine, 0), 0U) << errors[0];
    }
}

// The expected texts leave out the "*** ERROR *** " marker, which the test puts in front.
const std::string kColon = "Syntax error: second character must be a colon";
std::string notHandled(const std::string& key) { return "* mesk '" + key + "' not handled"; }

// The colon must be the second character, so a NUL in first place is refused even with a colon
// after it, here because of the type rather than the position. The long case has 15 + 65536 + 1 =
// 65552 characters, 16 over the limit.
INSTANTIATE_TEST_SUITE_P(Syntax, MeskRouterBadInput, ::testing::Values(
    BadInput{"", kMeskSyntaxError, kColon},
    BadInput{"b", kMeskSyntaxError, kColon},
    BadInput{"bx", kMeskSyntaxError, kColon},
    BadInput{"b;getnameds(ds=x;)", kMeskSyntaxError, kColon},
    BadInput{std::string("\0:getnameds(ds=x;)", 18), kMeskSyntaxError, kColon},
    BadInput{std::string("b\0:getnameds(ds=x;)", 19), kMeskSyntaxError, kColon},
    BadInput{"b:getnameds(ds=" + std::string(MeskRouter::kMaxTextLength, 'A') + ")", kMeskSyntaxError,
             "Syntax error: message longer than 65536 characters"}));

// Keys match exactly: case, a blank after the colon and an extra trailing character each make a
// different key. A NUL ends the name, leaving the key "b:". For the name of 300 letters, the
// expected start stops after 200 of them.
INSTANTIATE_TEST_SUITE_P(Names, MeskRouterBadInput, ::testing::Values(
    BadInput{"b: lookfortoys()", kMeskNotHandled, notHandled("b: lookfortoys")},
    BadInput{"c:lookfortoys()", kMeskNotHandled, notHandled("c:lookfortoys")},
    BadInput{"B:lookfortoys()", kMeskNotHandled, notHandled("B:lookfortoys")},
    BadInput{"b:LookForToys()", kMeskNotHandled, notHandled("b:LookForToys")},
    BadInput{"b:nosuchmessage(a=1;)", kMeskNotHandled, notHandled("b:nosuchmessage")},
    BadInput{"b:(ds=x;)", kMeskNotHandled, notHandled("b:")},
    BadInput{"b:lookfortoys2()", kMeskNotHandled, notHandled("b:lookfortoys2")},
    BadInput{std::string("b:\0getnameds(ds=x;)", 19), kMeskNotHandled, notHandled("b:")},
    BadInput{"b:" + std::string(300, 'n'), kMeskNotHandled, "* mesk 'b:" + std::string(200, 'n')}));

// A key without "=" logs a syntax error, while a text that simply ends inside the list is refused
// silently. The missing buffer has a code of its own, taken from the destroybuf row.
INSTANTIATE_TEST_SUITE_P(Arguments, MeskRouterBadInput, ::testing::Values(
    BadInput{"b:getnameds(ds)", kMeskBadArgument, "Syntax error: ARG must be followed by = VALUE"},
    BadInput{"b:getnameds(", kMeskBadArgument, ""},
    BadInput{"b:getnameds(ds=", kMeskBadArgument, ""},
    BadInput{std::string("b:getnameds(ds\0=x;)", 19), kMeskBadArgument,
             "Syntax error: ARG must be followed by = VALUE"},
    BadInput{"b:destroybuf(size=1;)", kMeskMissingBuffer, ""}));

TEST_F(MeskRouterTest, LongestTextRoutesWhole)
{
    const std::string head = "b:getnameds(ds=";
    // Fills the text to exactly the limit: 15 characters of head, 65520 of value and the closing
    // parenthesis make 65536, so the limit itself is still allowed.
    const std::string value(MeskRouter::kMaxTextLength - head.size() - 1, 'A');
    EXPECT_EQ(route(head + value + ")"), 7);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].arguments.values("ds"), MeskArguments::Values{value});
}

TEST_F(MeskRouterTest, ArgumentListEndsWithTheText)
{
    EXPECT_EQ(route("b:lookfortoys"), 7);
    EXPECT_EQ(route("b:lookfortoys()"), 7);
    // The end of the text closes the value just as ";" or ")" would.
    EXPECT_EQ(route("b:getnameds(ds=A/L-40/u"), 7);
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_TRUE(calls[0].arguments.empty());
    EXPECT_TRUE(calls[1].arguments.empty());
    EXPECT_EQ(calls[2].arguments.values("ds"), MeskArguments::Values{"A/L-40/u"});
}

TEST_F(MeskRouterTest, HandlerResultsPassThrough)
{
    // Replaces the fixture's stub; negative results of a handler must reach the caller unchanged,
    // not be turned into router codes.
    router.setHandler("connecttoyds", [](void*, const MeskArguments&, std::string&) { return -1; });
    router.setHandler("getpairedclassic", [](void*, const MeskArguments&, std::string&) { return -200; });
    EXPECT_EQ(route("b:connecttoyds()"), -1);
    EXPECT_EQ(route("b:getpairedclassic()"), -200);
    EXPECT_EQ(route("b:getbuildid()"), 7);
    EXPECT_EQ(reply, "re:getbuildid");
    EXPECT_TRUE(log.containsInfo("Routing mesk: b:getbuildid()"));
}

TEST_F(MeskRouterTest, RowWithoutHandlerIsNoEntry)
{
    MeskRouter bare;
    bare.init();
    std::string out;
    EXPECT_EQ(bare.route(kRobot, "b:getbuildid()", out), kMeskNoEntry);
    // The required ds is missing too, yet the answer is the one for a missing handler, so that
    // check comes before the argument check.
    EXPECT_EQ(bare.route(kRobot, "b:getnameds()", out), kMeskNoEntry);
    // Being disabled in turn outranks having no handler.
    EXPECT_EQ(bare.route(kRobot, "b:fwgetversmainapp()", out), kMeskBadArgument);
    EXPECT_EQ(bare.route(kRobot, "s:hello", out), kMeskNoEntry);
    EXPECT_FALSE(bare.setHandler("nosuchmessage", [](void*, const MeskArguments&, std::string&) { return 0; }));
    // The last parameter is the message type; getbuildid has a row under 'b' but none under 'c'.
    EXPECT_FALSE(bare.setHandler("getbuildid", [](void*, const MeskArguments&, std::string&) { return 0; }, 'c'));

    MeskRouter empty;  // before init nothing is routed
    EXPECT_EQ(empty.route(kRobot, "b:getbuildid()", out), kMeskNotHandled);
}

TEST_F(MeskRouterTest, InitAgainDropsHandlersAndKeepsOneChain)
{
    router.init();
    EXPECT_EQ(route("b:getbuildid()"), kMeskNoEntry);
    const MeskRoute* head = router.find("b:fwgetversmainapp");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->next, nullptr);
    // Still two rows: a second init rebuilds the chain instead of appending to it, which would
    // have made four.
    EXPECT_EQ(head->next->next, nullptr);
}

TEST_F(MeskRouterTest, ShellTextGoesToTheShellWithoutTheTable)
{
    std::vector<std::pair<void*, std::string>> inputs;
    router.setShellHandler([&](void* object, std::string_view input) {
        inputs.emplace_back(object, std::string(input));
        return 3;
    });
    EXPECT_EQ(route("s:hello"), 3);
    // Looks like a table message, but the type 's' sends it to the shell unparsed.
    EXPECT_EQ(route("s:getnameds(ds=x;)"), 3);
    EXPECT_EQ(route("s:"), 3);
    // The input ends at the NUL, so the shell receives "led on" without the tail.
    EXPECT_EQ(route(std::string("s:led on\0tail", 13)), 3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reply, "untouched");
    const std::vector<std::pair<void*, std::string>> expected = {
        {kRobot, "hello"}, {kRobot, "getnameds(ds=x;)"}, {kRobot, ""}, {kRobot, "led on"}};
    EXPECT_EQ(inputs, expected);
}

TEST(MeskRouterRestart, HandlerMayDestroyTheRouterThatCalledIt)
{
    test::LogCapture log;
    auto router = std::make_unique<MeskRouter>();
    router->init();
    int restarts = 0;
    // A lambda cannot name itself, so it is passed in as self; that lets the handler equip each
    // replacement router in the same way.
    const auto plug = [&](MeskRouter& r, auto& self) -> void {
        r.setHandler("corereset", [&](void*, const MeskArguments& arguments, std::string& reply) {
            router = std::make_unique<MeskRouter>();  // destroys the caller, its rows and this handler
            router->init();
            self(*router, self);
            ++restarts;
            // Reads the arguments and writes the reply after the old router is gone. Route must
            // therefore keep the running handler and its arguments alive outside the router, and
            // must not touch its own members once the handler returns.
            reply = arguments.values("tag").at(0);
            return 0;
        });
        r.setShellHandler([&](void*, std::string_view) {
            // Leaves no router at all, so route can do no more than hand back the 5.
            router.reset();
            return 5;
        });
    };
    plug(*router, plug);
    std::string reply;
    EXPECT_EQ(router->route(nullptr, "b:corereset(tag=first;)", reply), 0);
    EXPECT_EQ(reply, "first");
    // Goes through the router made during the first call, which proves that the replacement was
    // initialised and given its handlers.
    EXPECT_EQ(router->route(nullptr, "b:corereset(tag=second;)", reply), 0);
    EXPECT_EQ(reply, "second");
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(router->route(nullptr, "s:bye", reply), 5);
    EXPECT_EQ(router, nullptr);
}

}  // namespace
}  // namespace kuldar
