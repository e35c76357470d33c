#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace kuldar {

// One running application per user: the first start listens on a local socket in the user's
// runtime folder; a later start hands the URLs it was given to it and quits. Both ends make sure
// the other belongs to the same user. A socket left behind by an instance that died is removed.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Running,      // this process is the application's one instance
        Forwarded,    // another instance took the URLs: this process quits
        Unavailable,  // the socket could not be had: this process runs on its own
    };

    // "kuldar-quev.socket" in $XDG_RUNTIME_DIR (or Qt's private runtime folder).
    static QString defaultServerPath();

    explicit SingleInstance(QString serverPath = defaultServerPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides this process's role; two starts at once are taken one after the other.
    Role start(const QStringList& urls);
    // Hands `urls` to the running instance; true once it confirmed them.
    bool forwardToRunningInstance(const QStringList& urls) const;
    // Becomes the running instance.
    bool listen();

    const QString& serverPath() const { return serverPath_; }

signals:
    // URLs a later start handed over, in its order.
    void urlsReceived(const QStringList& urls);

private:
    enum class Delivery { Confirmed, Unanswered, NobodyListening };
    Delivery forward(const QStringList& urls) const;
    void acceptConnections();
    void read(QLocalSocket* socket);

    QString serverPath_;
    QLocalServer server_;
};

}  // namespace kuldar
