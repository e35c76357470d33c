#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

namespace kuldar {

// A later start's end of the hand-over: the lines of an instance message, sent one by one over
// one connection to the running instance's socket, each waited for until it is confirmed.
struct InstanceHandOver {
    enum class Delivery {
        Confirmed,        // every line was confirmed: the running instance opens the URLs
        Unanswered,       // somebody took the connection but did not confirm in time
        NobodyListening,  // no socket, or one of another user
    };
    static Delivery deliver(const QString& serverPath, const QList<QByteArray>& lines, const QDeadlineTimer& deadline);
};

}  // namespace kuldar
