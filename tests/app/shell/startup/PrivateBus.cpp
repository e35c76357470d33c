/*
 * Runs a D-Bus daemon and mock services as child processes and talks to them over a named Qt
 * connection. start() has to succeed before startMock() or call(): it fills in the address handed
 * to the mocks and the name under which connection() finds the connection. A step that fails
 * writes its reason to `why`, which must not be null, and returns false; whatever was already
 * launched stays with the object until the destructor stops it.
 */
#include "tests/app/shell/startup/PrivateBus.h"

#include "tests/support/SpinUntil.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>

namespace kuldar::test {

namespace {

constexpr int limitMs = 10000;

// SIGTERM first, SIGKILL after 10 s; the second wait reaps the killed child. If the process has
// already ended, both waits return at once and kill() does nothing.
void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(limitMs)) process.kill();
    process.waitForFinished(limitMs);
}

}  // namespace

std::unique_ptr<QProcess> PrivateBus::launch(const QString& program, const QStringList& arguments, const QString& address) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // The daemon is launched with an empty address and inherits the test's environment unchanged.
    if (!address.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        process->setProcessEnvironment(environment);
    }
    // Only stderr is forwarded; stdout stays piped, because start() reads the daemon's address
    // from it.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before exec. The kernel then sends SIGTERM when the launching thread ends,
    // so a crashed test, which runs no destructor, leaves no daemon behind.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start();
    return process;
}

PrivateBus::~PrivateBus() {
    // Mocks go before the daemon, so they are not cut off from their bus while still running.
    for (auto& mock : mocks_) stop(*mock);
    if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
    if (daemon_) stop(*daemon_);
}

bool PrivateBus::start(QString* why) {
    if (!QFileInfo(QStringLiteral("/usr/bin/dbus-daemon")).isExecutable()) {
        *why = QStringLiteral("dbus-daemon is not installed (./scripts/setup installs it)");
        return false;
    }
    daemon_ = launch(QStringLiteral("/usr/bin/dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")}, {});
    // The address can arrive in pieces, so reading goes on until its newline. Each wait has its
    // own 10 s limit.
    QByteArray address;
    while (!address.contains('\n') && daemon_->waitForReadyRead(limitMs)) address += daemon_->readAllStandardOutput();
    if (!address.contains('\n')) {
        *why = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    address_ = QString::fromUtf8(address.trimmed());
    // Qt keeps connection names per process and returns the existing connection for a name in use,
    // so a second bus needs its own, "private-bus-2".
    static int connections = 0;
    connectionName_ = QStringLiteral("private-bus-%1").arg(++connections);
    if (!QDBusConnection::connectToBus(address_, connectionName_).isConnected()) {
        *why = QStringLiteral("cannot connect to the private bus");
        return false;
    }
    return true;
}

bool PrivateBus::startMock(const QStringList& arguments, const QString& serviceName, QString* why) {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    if (!probe.waitForFinished(limitMs) || probe.exitCode() != 0) {
        *why = QStringLiteral("python3-dbusmock is not installed (./scripts/setup installs it)");
        return false;
    }
    mocks_.push_back(launch(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments,
                            address_));
    QDBusConnectionInterface* names = connection().interface();
    // A mock that exits early also ends the wait; the check below tells the two outcomes apart.
    spinUntil([&] { return names->isServiceRegistered(serviceName).value() || mocks_.back()->state() == QProcess::NotRunning; });
    if (!names->isServiceRegistered(serviceName).value()) {
        *why = QStringLiteral("the mock of %1 did not appear on the bus").arg(serviceName);
        return false;
    }
    return true;
}

QDBusMessage PrivateBus::call(const QString& service, const QString& path, const QString& interface, const QString& method,
                              const QVariantList& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocks for up to 10 s; a timeout comes back as an error message, like a refusal by the
    // service.
    return connection().call(message, QDBus::Block, limitMs);
}

}  // namespace kuldar::test
