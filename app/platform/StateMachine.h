#pragma once

#include "app/platform/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kuldar {

class StateMachine;

// One firing, as the actions see it.
struct StateTransition {
    QString event;
    QString source;
    QString destination;
    StateMachine* machine = nullptr;
    QVariantMap userInfo;
};

using StateAction = std::function<void(const QString& state, const StateTransition& transition)>;

struct State {
    QString name;
    StateAction enter;
    StateAction willExit;  // runs while the machine is still in this state
    StateAction didExit;   // runs once the destination is the current state, before its enter action
};

// A machine of named states and events, built once, then activated. An event fires only from
// one of its source states. An action may fire another event: that firing runs at once, from
// the state current at that moment, before the outer firing returns.
class StateMachine {
public:
    static inline const QString errorDomain = QStringLiteral("StateMachine");
    enum ErrorCode { NotActivated = 1, UnknownEvent = 2, CannotFire = 3 };

    void addState(State state);
    void setInitialState(const QString& name);
    void addEvent(const QString& name, const QStringList& sources, const QString& destination);
    // Enters the initial state (no action runs: there is no transition yet).
    void activate();
    bool isActive() const { return active_; }

    // Nothing when the event fired; otherwise why it did not, with nothing run and the state kept.
    std::optional<Error> fire(const QString& event, const QVariantMap& userInfo = {});
    bool canFire(const QString& event) const;
    bool isInState(const QString& name) const { return active_ && current_ == name; }
    QString currentState() const { return current_; }
    QStringList states() const { return order_; }

private:
    struct Event {
        QStringList sources;
        QString destination;
    };

    QHash<QString, State> states_;
    QStringList order_;
    QHash<QString, Event> events_;
    QString initial_;
    QString current_;
    bool active_ = false;
};

}  // namespace kuldar
