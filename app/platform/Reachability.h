#pragma once

#include <QObject>
#include <QString>

namespace kuldar {

// Whether the network can be reached, from the system's network information. While the system
// cannot tell, the network counts as reachable, so requests are tried and fail on their own.
// A change emits `changed` and posts `changedNotification` with "reachable" in the user info.
class Reachability : public QObject {
    Q_OBJECT
public:
    static inline const QString changedNotification = QStringLiteral("ReachabilityChangedNotification");
    enum class State { Unknown, Disconnected, Local, Online };

    static Reachability& shared();

    bool isReachable() const { return state_ != State::Disconnected; }
    State state() const { return state_; }
    // Whether `host` is this machine or on its own link (loopback, link-local, "localhost"): a
    // service there answers whatever the system says of the network.
    static bool isLocalHost(const QString& host);
    // The system's reports come in here; tests call it to play a change.
    void update(State state);

signals:
    void changed(bool reachable);

private:
    explicit Reachability(QObject* parent = nullptr);

    State state_ = State::Unknown;
};

}  // namespace kuldar
