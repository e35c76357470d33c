#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace kuldar::test {

// A private D-Bus daemon of the test's own, reached through a connection of its own (the
// process's system and session buses are left alone), and python-dbusmock services on it. Every
// process it starts stops with it, or with the test process.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the daemon; false (with the reason) when it cannot be had here.
    bool start(QString* why);
    // Runs "python3 -m dbusmock <arguments>" with this bus as its system and session bus, and
    // waits until `serviceName` is on the bus.
    bool startMock(const QStringList& arguments, const QString& serviceName, QString* why);

    QDBusConnection connection() const { return QDBusConnection(connectionName_); }
    // A method call on a service of the bus, answered before this returns.
    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const;

private:
    static std::unique_ptr<QProcess> launch(const QString& program, const QStringList& arguments, const QString& address);

    std::unique_ptr<QProcess> daemon_;
    std::vector<std::unique_ptr<QProcess>> mocks_;
    QString address_;
    QString connectionName_;
};

}  // namespace kuldar::test
