/*
 * Runs a table of named states and events, with the actions called from inside fire(). States,
 * events and the initial state are set first, then activate() makes firing possible. fire() checks
 * everything before it changes anything, so a refused event leaves the machine as it was.
 */
#include "app/platform/StateMachine.h"

namespace kuldar {

void StateMachine::addState(State state) {
    // Adding a name again replaces the state but keeps its first place in states().
    if (!states_.contains(state.name)) order_.append(state.name);
    states_.insert(state.name, std::move(state));
}

void StateMachine::setInitialState(const QString& name) { initial_ = name; }

void StateMachine::addEvent(const QString& name, const QStringList& sources, const QString& destination) {
    events_.insert(name, Event{sources, destination});
}

void StateMachine::activate() {
    // Only a warning: the machine becomes active in the unknown state all the same.
    if (!states_.contains(initial_)) qWarning("The state machine's initial state \"%s\" is not one of its states", qPrintable(initial_));
    current_ = initial_;
    active_ = true;
}

bool StateMachine::canFire(const QString& event) const {
    const auto found = events_.constFind(event);
    return active_ && found != events_.constEnd() && found->sources.contains(current_);
}

std::optional<Error> StateMachine::fire(const QString& event, const QVariantMap& userInfo) {
    if (!active_) return Error(errorDomain, NotActivated, QStringLiteral("The state machine is not activated."));
    const auto found = events_.constFind(event);
    if (found == events_.constEnd())
        return Error(errorDomain, UnknownEvent, QStringLiteral("The state machine has no event \"%1\".").arg(event));
    if (!found->sources.contains(current_))
        return Error(errorDomain, CannotFire,
                     QStringLiteral("The event \"%1\" cannot fire from the state \"%2\".").arg(event, current_));

    // Copies: a nested firing may run while these are in use.
    const StateTransition transition{event, current_, found->destination, this, userInfo};
    // value() gives a State without actions for an unknown name, so the steps below then simply
    // skip them.
    const State source = states_.value(transition.source);
    const State destination = states_.value(transition.destination);
    if (source.willExit) source.willExit(source.name, transition);
    current_ = transition.destination;
    if (source.didExit) source.didExit(source.name, transition);
    // Runs last, so an enter action can fire onward from the new state; the machine may then be
    // past this destination when the call returns.
    if (destination.enter) destination.enter(destination.name, transition);
    return std::nullopt;
}

}  // namespace kuldar
