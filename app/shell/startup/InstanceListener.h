#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace kuldar {

// The running instance's end of the hand-over: a local socket only this user may reach, whose
// peers send the URLs of later starts as instance messages. Each line is confirmed with "ok";
// the URLs of a hand-over in parts are told together once its last part has come. A peer of
// another user, a malformed line, one beyond the size or part limits, or a peer silent for three
// seconds of main-queue time loses its connection and nothing of it is told.
class InstanceListener : public QObject {
    Q_OBJECT
public:
    static constexpr int mostParts = 64;

    explicit InstanceListener(QObject* parent = nullptr);
    ~InstanceListener() override;

    // Listens at `path`, replacing whatever was left there.
    bool listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

signals:
    // URLs a later start handed over, in its order.
    void urlsReceived(const QStringList& urls);

private:
    struct Peer {
        QStringList urls;
        int parts = 0;
        quint64 progress = 0;
    };

    void acceptConnections();
    void read(QLocalSocket* socket);
    // Lets the peer go unless it completes a line before the wait is over.
    void expectLine(QLocalSocket* socket);

    QLocalServer server_;
    QHash<QLocalSocket*, Peer> peers_;
};

}  // namespace kuldar
