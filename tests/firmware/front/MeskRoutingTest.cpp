/*
 * Routes message texts through MeskRouting with stub handlers and checks the status that comes
 * back. Handlers are asked in the order they were added, the first one offering a matching command
 * gives the result, and -300 comes back when none does. The stubs write into a string list owned
 * by the test, so the list has to be declared before the routing and outlive it.
 */
#include "firmware/front/MeskRouting.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater {
namespace {

using Strings = std::vector<std::string>;

// Answers "f:<name>()" with its own result and records every message it was offered.
class AnsweringHandler : public MeskHandler {
public:
    AnsweringHandler(std::string name, FWUStatus result, Strings& offers)
        : name_(std::move(name)), result_(result), offers_(offers)
    {
    }
    std::vector<MeskCommand> commands() override
    {
        return {{Mesk::Type::f, name_, [this](std::shared_ptr<Mesk>) { return result_; }}};
    }
    // Writes on destruction, not when a message arrives, which lets the test see when the routing
    // lets go of its handlers.
    ~AnsweringHandler() override { offers_.push_back("gone " + name_); }

private:
    std::string name_;
    FWUStatus result_;
    Strings& offers_;
};

// Records the messages offered to it and takes none.
class DecliningHandler : public MeskHandler {
public:
    explicit DecliningHandler(Strings& offers) : offers_(offers) {}
    std::vector<MeskCommand> commands() override
    {
        // The routing asks for the commands anew for each message, so one entry stands for one
        // message offered.
        offers_.push_back("offered");
        return {};
    }

private:
    Strings& offers_;
};

TEST(MeskRoutingTest, TheFirstHandlerThatTakesTheMessageAnswers)
{
    kuldar::test::LogCapture log;
    Strings offers;
    {
        MeskRouting routing;
        EXPECT_EQ(routing.route("f:start()"), -300);  // no handler yet
        routing.addHandler(std::make_shared<DecliningHandler>(offers));
        routing.addHandler(std::make_shared<AnsweringHandler>("start", -500, offers));
        routing.addHandler(std::make_shared<AnsweringHandler>("stop", 0, offers));

        EXPECT_EQ(routing.route("f:start(id=0;)"), -500);
        EXPECT_EQ(routing.route("f:stop(id=0;)"), 0);
        EXPECT_EQ(routing.route("f:reset(id=0;)"), -300);
        // Three routes give three entries; the route made before a handler existed and the
        // addHandler calls leave none.
        EXPECT_EQ(offers, (Strings{"offered", "offered", "offered"}));
    }
    EXPECT_EQ(log.infos(), (Strings{"Mesk Routing handler added.", "Mesk Routing handler added.",
                                    "Mesk Routing handler added.", "Mesk Routing deleted."}));
    // The routing held the last references, so closing the block destroyed the handlers, the one
    // added last going last.
    EXPECT_EQ(offers.back(), "gone stop");
}

TEST(MeskRoutingTest, ATextThatIsNoMessageReachesNoHandler)
{
    Strings offers;
    MeskRouting routing;
    routing.addHandler(std::make_shared<DecliningHandler>(offers));
    // Each text breaks the form f:name(...) in one way: empty, unclosed, another type letter, no
    // type, no parentheses.
    for (const char* text : {"", "f:start(id=0;", "x:start()", "start()", "f:start"}) {
        EXPECT_EQ(routing.route(text), -300) << text;
    }
    EXPECT_TRUE(offers.empty());
}

}  // namespace
}  // namespace firmware_updater
