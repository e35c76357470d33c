#include "app/shell/startup/SingleInstance.h"

#include "app/shell/startup/InstanceMessage.h"
#include "link/platform/MainQueue.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace kuldar {

namespace {

constexpr int waitMs = 3000;
// A running instance still starting up on a loaded machine can take long to read its socket;
// giving up early would start a second window and take the first one's socket.
constexpr int answerWaitMs = 30000;
const QByteArray confirmation = QByteArrayLiteral("ok\n");

// Whether the process at the other end of a local socket runs as this process's user.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

}  // namespace

QString SingleInstance::defaultServerPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("kuldar-quev.socket"));
}

SingleInstance::SingleInstance(QString serverPath, QObject* parent) : QObject(parent), serverPath_(std::move(serverPath)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() { server_.close(); }

SingleInstance::Role SingleInstance::start(const QStringList& urls) {
    QLockFile lock(serverPath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(waitMs)) {
        qWarning("Another start holds %s.lock; this start runs on its own", qPrintable(serverPath_));
        return Role::Unavailable;
    }
    switch (forward(urls)) {
    case Delivery::Confirmed:
        return Role::Forwarded;
    case Delivery::Unanswered:
        // Somebody holds the socket but did not confirm: it is not ours to take.
        qWarning("The running application at %s did not take this start's files; this start runs on its own",
                 qPrintable(serverPath_));
        return Role::Unavailable;
    case Delivery::NobodyListening:
        break;
    }
    return listen() ? Role::Running : Role::Unavailable;
}

bool SingleInstance::forwardToRunningInstance(const QStringList& urls) const { return forward(urls) == Delivery::Confirmed; }

SingleInstance::Delivery SingleInstance::forward(const QStringList& urls) const {
    QLocalSocket socket;
    socket.connectToServer(serverPath_);
    if (!socket.waitForConnected(waitMs)) return Delivery::NobodyListening;
    // Another user's socket in this user's folder is nobody's instance: it is replaced.
    if (!peerIsThisUser(socket)) return Delivery::NobodyListening;
    socket.write(InstanceMessage::encode(urls));
    if (!socket.waitForBytesWritten(waitMs)) return Delivery::Unanswered;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(answerWaitMs)) answer += socket.readAll();
    return answer == confirmation ? Delivery::Confirmed : Delivery::Unanswered;
}

bool SingleInstance::listen() {
    // Nobody answered on the socket: what is left there belongs to an instance that is gone.
    QLocalServer::removeServer(serverPath_);
    if (server_.listen(serverPath_)) return true;
    qWarning("Cannot listen on %s: %s; a second start opens a second window", qPrintable(serverPath_),
             qPrintable(server_.errorString()));
    return false;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // A peer that never finishes its message does not keep its connection.
        MainQueue::shared().postAfter(std::chrono::milliseconds(waitMs), [socket = QPointer<QLocalSocket>(socket)] {
            if (socket) socket->abort();
        });
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > InstanceMessage::maximumSize) socket->abort();
        return;
    }
    const std::optional<QStringList> urls = InstanceMessage::decode(socket->readLine(InstanceMessage::maximumSize + 1));
    if (!urls) {
        socket->abort();
        return;
    }
    socket->write(confirmation);
    socket->disconnectFromServer();
    emit urlsReceived(*urls);
}

}  // namespace kuldar
