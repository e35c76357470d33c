#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

#include <memory>

namespace kuldar::test {

// A private D-Bus daemon that this test process uses as its system bus, and python-dbusmock
// services on it. The daemon is started once per process, before anything connects to the system
// bus, and stops when the tests end (or when the process dies).
class MockSystemBus {
public:
    // Starts the daemon unless it runs. False (with the reason) when it cannot be had here.
    static bool ensure(QString* why);
    static void stop();

    // Starts a dbusmock template ("bluez5", "logind") and waits until its service name is on the bus.
    bool startTemplate(const QString& name, const QString& serviceName, QString* why);
    ~MockSystemBus();

    // A method call on a mock, answered before this returns (or failed after a bounded time).
    static QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                             const QString& method, const QVariantList& arguments);

private:
    static std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments);

    std::unique_ptr<QProcess> mock_;
    QString serviceName_;
};

}  // namespace kuldar::test
