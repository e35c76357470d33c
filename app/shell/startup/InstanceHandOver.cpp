/*
 * Passes lines to the instance listening on a local socket and reports how far that got. All lines
 * share one connection and one deadline, and each must be confirmed before the next is sent.
 */
#include "app/shell/startup/InstanceHandOver.h"

#include "app/shell/startup/LocalPeer.h"

#include <QLocalSocket>

#include <algorithm>
#include <limits>

namespace kuldar {

namespace {

// A socket that is there connects at once; a few seconds cover a machine under load.
constexpr int connectWaitMs = 3000;
const QByteArray confirmation = QByteArrayLiteral("ok\n");

// Bounds the wait to 0..most, so it fits an int: 10000 ms left with a limit of 3000 gives 3000.
int remainingMs(const QDeadlineTimer& deadline, int most) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, most));
}

bool confirmed(QLocalSocket& socket, const QByteArray& line, const QDeadlineTimer& deadline) {
    socket.write(line);
    if (!socket.waitForBytesWritten(remainingMs(deadline, std::numeric_limits<int>::max()))) return false;
    QByteArray answer;
    while (answer.size() < confirmation.size() && !answer.contains('\n')) {
        // Bytes already buffered are used first, since waitForReadyRead() waits for new ones. The
        // answer may come in pieces: after "ok", one more byte is read.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline, std::numeric_limits<int>::max())))
            return false;
        answer += socket.read(confirmation.size() - answer.size());
    }
    return answer == confirmation;
}

}  // namespace

InstanceHandOver::Delivery InstanceHandOver::deliver(const QString& serverPath, const QList<QByteArray>& lines,
                                                     const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    // At least 1 ms, so even a spent deadline allows one attempt.
    if (!socket.waitForConnected(std::max(1, remainingMs(deadline, connectWaitMs)))) return Delivery::NobodyListening;
    // Another user's socket is nobody's instance of this user.
    if (!LocalPeer::isThisUser(socket)) return Delivery::NobodyListening;
    for (const QByteArray& line : lines) {
        // Stops at the first failure; earlier lines have been taken, later ones are not sent.
        if (!confirmed(socket, line, deadline)) return Delivery::Unanswered;
    }
    return Delivery::Confirmed;
}

}  // namespace kuldar
