/*
 * Checks the C-style entry points fwu_init, fwu_handleMesk and fwu_final as a host meets them.
 * Between init and final any text answers 0, and its outcome shows in the log and in the messages
 * sent; outside that span the answer is -301. Init takes over two Bluetooth callback slots and
 * final restores what was there. Init also starts a fresh routing, so updaters, numbers and
 * waiting reports must not pass from one engine to the next.
 */
#include "tests/firmware/support/FrontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using namespace std::chrono_literals;

class FlatInterfaceTest : public FrontFixture {};

TEST_F(FlatInterfaceTest, MessagesAreRefusedOutsideInitAndFinal)
{
    // The fixture has already started the engine, so it must be stopped to get outside.
    fwu_final();
    log.clear();
    EXPECT_EQ(fwu_handleMesk("f:messagepump()"), -301);
    EXPECT_EQ(fwu_handleMesk(nullptr), -301);
    // Outside init and final the return value is the one sign of refusal; nothing is logged.
    EXPECT_TRUE(log.infos().empty());

    EXPECT_EQ(fwu_init(), 0);
    EXPECT_EQ(fwu_handleMesk("f:messagepump()"), 0);
    fwu_final();
    EXPECT_EQ(fwu_handleMesk("f:messagepump()"), -301);
    EXPECT_TRUE(takeSent().empty());
}

struct RoutedCase {
    const char* text;
    int logged;  // the code "Error handling mesk: " shows, 0 for none
    const char* sent;
};

// Every text answers 0; the outcome shows only in the log and in what the engine sends.
TEST_F(FlatInterfaceTest, EveryTextAnswersZeroAndANegativeResultIsLogged)
{
    // -300 stands for a text that cannot be read or matches no command, and command names are
    // case-sensitive. The create without its closing bracket shows the difference: it never
    // reaches the create command, so no "failed" is sent, whereas a readable create with a bad
    // argument sends one.
    const std::vector<RoutedCase> cases{
        {"f:messagepump()", 0, ""},
        {"", -300, ""},
        {"not a message", -300, ""},
        {"f:create(type=scripted;name=ZU-1;", -300, ""},
        {"f:unknown()", -300, ""},
        {"b:start(id=0;)", -300, ""},
        {"c:messagepump()", -300, ""},
        {"f:Start(id=0;)", -300, ""},
        {"f:create(type=KEST;name=KS-1A2B;)", -303, "f:failed(id=-1;)"},
        {"f:create(name=KS-1A2B;)", -200, "f:failed(id=-1;)"},
        {"f:create(type=kest,zuno;name=KS-1A2B;)", -203, "f:failed(id=-1;)"},
        {"f:start()", -200, ""},
        {"f:start(id=;)", -202, ""},
        {"f:start(id=x;)", -202, ""},
        {"f:start(id=0,1;)", -203, ""},
        {"f:start(id=0;)", -303, ""},
        {"f:destroy(id=7;)", -303, ""},
    };
    for (const RoutedCase& routed : cases) {
        EXPECT_EQ(routeResultOf(routed.text), routed.logged) << routed.text;
        // An empty text in the table means that nothing is sent, so it becomes an empty list and
        // not a list with one empty string.
        const Strings expected = *routed.sent ? Strings{routed.sent} : Strings{};
        EXPECT_EQ(takeSent(), expected) << routed.text;
    }
    // The cases above logged -300 too, and one of their lines would satisfy the check below.
    log.clear();
    EXPECT_EQ(fwu_handleMesk(nullptr), 0);
    EXPECT_TRUE(log.containsInfo("Error handling mesk: -300"));
}

TEST_F(FlatInterfaceTest, InitAndFinalTakeAndGiveBackBothCallbackSlots)
{
    EXPECT_NE(Bthp_getCallback(), &coreCallback);
    EXPECT_NE(Btp_getCallback(), &classicCoreCallback);

    // If this init saved what it finds, it would save the engine's own callbacks, and final would
    // put those back in place of the core's.
    fwu_init();  // a second init keeps what the first found
    fwu_final();
    EXPECT_EQ(Bthp_getCallback(), &coreCallback);
    EXPECT_EQ(Btp_getCallback(), &classicCoreCallback);

    fwu_final();  // without init: nothing to give back
    EXPECT_EQ(Bthp_getCallback(), &coreCallback);
    EXPECT_EQ(Btp_getCallback(), &classicCoreCallback);

    // A slot found empty is left empty.
    Bthp_setCallback(nullptr);
    Btp_setCallback(nullptr);
    // Null is a found value like any other here: final must write it back and not take it for
    // nothing saved.
    fwu_init();
    EXPECT_NE(Bthp_getCallback(), nullptr);
    EXPECT_NE(Btp_getCallback(), nullptr);
    fwu_final();
    EXPECT_EQ(Bthp_getCallback(), nullptr);
    EXPECT_EQ(Btp_getCallback(), nullptr);
    EXPECT_TRUE(coreReports().empty());
}

TEST_F(FlatInterfaceTest, InitAndFinalLogTheRoutingsLife)
{
    log.clear();
    fwu_final();
    fwu_init();
    fwu_init();
    // The second init deletes the old routing before it adds the new one, so the two do not exist
    // together.
    EXPECT_EQ(log.infos(), (Strings{"Mesk Routing deleted.", "Mesk Routing handler added.",
                                    "Mesk Routing deleted.", "Mesk Routing handler added."}));
}

// The old handler goes with its updaters, without a report, and the new one counts from 0.
TEST_F(FlatInterfaceTest, ASecondInitReplacesTheRouting)
{
    restartWith({scriptedType()});
    EXPECT_EQ(handle("f:create(type=scripted;name=ZU-1A2B;)"), 0);
    EXPECT_EQ(handle("f:create(type=scripted;name=ZU-3C4D;)"), 0);
    EXPECT_EQ(handle("f:start(id=1;)"), 0);
    // 0.333333 is one of three steps done, so updater 1 is in mid-update when init runs again.
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)", "f:created(id=1;)", "f:progress(id=1;value=0.000000;)",
                                   "f:progress(id=1;value=0.333333;)"}));

    fwu_init();
    EXPECT_EQ(handle("f:create(type=scripted;name=ZU-5E6F;)"), 0);
    // Long enough for the old update to have gone on and reported, had it survived.
    hostPump(3s);
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)"}));
    // Number 1 belonged to the old routing; the new one has created only 0.
    EXPECT_EQ(routeResultOf("f:start(id=1;)"), -303);
}

// The pump of one engine does not carry a report of the engine before it.
TEST_F(FlatInterfaceTest, FinalWithdrawsASuccessNotYetPumped)
{
    // A strategy without steps succeeds as soon as it starts and reports no progress, so its
    // success is left waiting for a pump.
    fill = [](Strategy&, const StrategyRequest&) {};
    restartWith({scriptedType()});
    handle("f:create(type=scripted;name=ZU-1A2B;)");
    handle("f:start(id=0;)");
    EXPECT_EQ(takeSent(), (Strings{"f:created(id=0;)"}));

    // No pump has run since the start, so the success is still waiting here. It must go with the
    // engine, or the next pump would report an updater the new engine does not have.
    fwu_final();
    fwu_init();
    hostPump(100ms);
    EXPECT_TRUE(takeSent().empty());
}

// Nothing a strategy raises while it is built leaves the engine; the host gets its answer.
TEST_F(FlatInterfaceTest, AnythingABuilderRaisesRefusesTheCreate)
{
    UpdaterType throwsInt = scriptedType("throwsint");
    // An int is no std::exception, so a handler for that class alone would let it through.
    throwsInt.build = [](const StrategyRequest&) -> std::unique_ptr<Strategy> { throw 7; };
    UpdaterType throwsLength = scriptedType("throwslength");
    throwsLength.build = [](const StrategyRequest&) -> std::unique_ptr<Strategy> {
        throw std::length_error("too long");
    };
    UpdaterType buildsNothing = scriptedType("buildsnothing");
    // Nothing is thrown here, but a null strategy must be refused like an exception.
    buildsNothing.build = [](const StrategyRequest&) { return std::unique_ptr<Strategy>(); };
    restartWith({throwsInt, throwsLength, buildsNothing});

    for (const char* word : {"throwsint", "throwslength", "buildsnothing"}) {
        EXPECT_EQ(routeResultOf(std::string("f:create(type=") + word + ";name=ZU-1A2B;)"), -303) << word;
        EXPECT_EQ(takeSent(), (Strings{"f:failed(id=-1;)"})) << word;
    }
}

}  // namespace
}  // namespace firmware_updater::test
