/*
 * Fires events at a state machine and compares the calls it makes with an expected log. The
 * fixture registers four states and their events, sets the initial state and then activates the
 * machine. Its callbacks append lines to one shared list, each with the transition and the current
 * state at that moment, so a test sees both the order of calls and when the state changes. Some
 * tests add a state again under the same name to put their own actions in place of the logging
 * ones.
 */
#include "app/platform/StateMachine.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// A small lifecycle of the robot manager's kind: every action writes itself into the log.
class StateMachineTest : public testing::Test {
protected:
    void SetUp() override {
        // The actions stand in the order enter, willExit, didExit, which is not the order they run
        // in: a firing runs willExit, didExit and then enter.
        for (const char* name : {"disconnected", "connecting", "querying", "ready"})
            machine.addState({name, record("enter"), record("willExit"), record("didExit")});
        machine.setInitialState("disconnected");
        machine.addEvent("onToySelected", {"disconnected", "connecting"}, "connecting");
        machine.addEvent("onToyReady", {"connecting"}, "querying");
        machine.addEvent("onQueried", {"querying"}, "ready");
        machine.addEvent("onDisconnected", {"disconnected", "connecting", "querying", "ready"}, "disconnected");
        // Activating comes after the states, the initial state and the events are in place. It
        // logs no enter line for the initial state: the refused-event test still finds an empty
        // log after this.
        machine.activate();
    }

    StateAction record(const QString& kind) {
        // Source and destination are the same for all the actions of one firing, so the current
        // state is read here, at the time of the call, to show on which side of the switch the
        // action ran.
        return [this, kind](const QString& state, const StateTransition& t) {
            log << QString("%1 %2 (%3: %4->%5, now %6)").arg(kind, state, t.event, t.source, t.destination, t.machine->currentState());
        };
    }

    StateMachine machine;
    QStringList log;
};

TEST_F(StateMachineTest, FiringRunsWillExitThenDidExitThenEnter) {
    EXPECT_TRUE(machine.isInState("disconnected"));
    // No value means the event was accepted; a refusal comes back as an Error.
    EXPECT_EQ(machine.fire("onToySelected", {{"name", "Kest-1234"}}), std::nullopt);
    EXPECT_EQ(log, QStringList({"willExit disconnected (onToySelected: disconnected->connecting, now disconnected)",
                                "didExit disconnected (onToySelected: disconnected->connecting, now connecting)",
                                "enter connecting (onToySelected: disconnected->connecting, now connecting)"}));
    EXPECT_EQ(machine.states(), QStringList({"disconnected", "connecting", "querying", "ready"}));
}

TEST_F(StateMachineTest, UserInfoReachesTheActions) {
    QVariant seen;
    // Adding a state under a known name replaces its actions. The events refer to states by name,
    // so onToySelected still leads here.
    machine.addState({"connecting", [&](const QString&, const StateTransition& t) { seen = t.userInfo.value("name"); }, {}, {}});
    machine.fire("onToySelected", {{"name", "Kest-1234"}});
    EXPECT_EQ(seen.toString(), "Kest-1234");
}

TEST_F(StateMachineTest, RefusedEventChangesNothingAndSaysWhy) {
    EXPECT_FALSE(machine.canFire("onQueried"));
    const auto refused = machine.fire("onQueried");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->domain(), StateMachine::errorDomain);
    EXPECT_EQ(refused->code(), StateMachine::CannotFire);
    EXPECT_EQ(machine.fire("noSuchEvent")->code(), StateMachine::UnknownEvent);
    EXPECT_TRUE(machine.isInState("disconnected"));
    EXPECT_TRUE(log.isEmpty());
    // This machine knows the event but was never activated, and that is the reason it reports.
    StateMachine idle;
    idle.addEvent("go", {"a"}, "b");
    EXPECT_EQ(idle.fire("go")->code(), StateMachine::NotActivated);
}

TEST_F(StateMachineTest, SelfTransitionLeavesAndEntersTheStateAgain) {
    machine.fire("onDisconnected");
    EXPECT_EQ(log, QStringList({"willExit disconnected (onDisconnected: disconnected->disconnected, now disconnected)",
                                "didExit disconnected (onDisconnected: disconnected->disconnected, now disconnected)",
                                "enter disconnected (onDisconnected: disconnected->disconnected, now disconnected)"}));
}

// The enter action of querying fires the next event: that firing completes, from querying,
// before the outer one returns.
TEST_F(StateMachineTest, NestedFiringFromAnEnterActionRunsAtOnce) {
    machine.fire("onToySelected");
    log.clear();
    // Starts out holding an error, so that an empty value later proves the nested firing both ran
    // and succeeded.
    std::optional<Error> nested = Error();
    machine.addState({"querying", [&](const QString&, const StateTransition&) {
                          log << "enter querying";
                          nested = machine.fire("onQueried");
                          log << "nested returned";
                      },
                      record("willExit"), {}});
    // The didExit action of querying was left empty above, so leaving it adds no didExit line to
    // the log. The nested lines fall between "enter querying" and "nested returned", so the inner
    // event is not put off until the outer one ends.
    EXPECT_EQ(machine.fire("onToyReady"), std::nullopt);
    EXPECT_EQ(nested, std::nullopt);
    EXPECT_EQ(log, QStringList({"willExit connecting (onToyReady: connecting->querying, now connecting)",
                                "didExit connecting (onToyReady: connecting->querying, now querying)", "enter querying",
                                "willExit querying (onQueried: querying->ready, now querying)",
                                "enter ready (onQueried: querying->ready, now ready)", "nested returned"}));
    EXPECT_TRUE(machine.isInState("ready"));
}

}  // namespace
