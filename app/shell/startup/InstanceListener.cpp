/*
 * Accepts peers on a local socket, reads their lines one by one and emits a peer's URLs together
 * after its last part. A peer's entry in peers_ is its state, and read() goes on only while that
 * entry exists. Each accepted line raises the entry's progress, by which expectLine() later tells
 * whether the peer has fallen silent.
 */
#include "app/shell/startup/InstanceListener.h"

#include "app/shell/startup/InstanceMessage.h"
#include "app/shell/startup/LocalPeer.h"
#include "link/platform/MainQueue.h"

#include <QLocalSocket>
#include <QPointer>

#include <chrono>

namespace kuldar {

namespace {

constexpr std::chrono::seconds lineWait{3};
const QByteArray confirmation = QByteArrayLiteral("ok\n");

}  // namespace

InstanceListener::InstanceListener(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceListener::acceptConnections);
}

// The peers' sockets go first: each tells this listener of its end, which needs the peer list
// that members of the listener would otherwise have freed before the server let its sockets go.
InstanceListener::~InstanceListener() {
    server_.close();
    qDeleteAll(server_.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly));
}

bool InstanceListener::listen(const QString& path) {
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void InstanceListener::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { peers_.remove(socket); });
        if (!LocalPeer::isThisUser(*socket)) {
            socket->abort();
            continue;
        }
        peers_.insert(socket, Peer());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        expectLine(socket);
        // Bytes may have come in before readyRead was connected, and no further signal would
        // announce them.
        read(socket);
    }
}

void InstanceListener::expectLine(QLocalSocket* socket) {
    const quint64 progress = peers_[socket].progress;
    MainQueue::shared().postAfter(lineWait, [this, socket = QPointer<QLocalSocket>(socket), progress] {
        // No timer is cancelled: a wait started at progress 2 finds 3 after the next line and
        // leaves the peer alone.
        if (socket && peers_.value(socket).progress == progress) socket->abort();
    });
}

void InstanceListener::read(QLocalSocket* socket) {
    while (peers_.contains(socket)) {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > InstanceMessage::maximumSize) socket->abort();
            return;
        }
        Peer& peer = peers_[socket];
        // One byte past the limit, so a line too long reaches decode() as 65537 bytes and is
        // refused there, not cut to a size that passes.
        const std::optional<InstanceMessage::Part> part = InstanceMessage::decode(socket->readLine(InstanceMessage::maximumSize + 1));
        if (!part || ++peer.parts > mostParts) {
            socket->abort();
            return;
        }
        peer.urls.append(part->urls);
        ++peer.progress;
        socket->write(confirmation);
        if (part->more) {
            expectLine(socket);
            continue;
        }
        // Taken out before the signal, so nothing more is read from this peer;
        // disconnectFromServer() still sends the confirmation waiting to be written.
        const QStringList urls = peers_.take(socket).urls;
        socket->disconnectFromServer();
        emit urlsReceived(urls);
        return;
    }
}

}  // namespace kuldar
