/*
 * Runs the private bus and the mocks as child processes. startTemplate first has ensure bring up
 * the daemon, which is shared by the whole process, then starts one mock and waits for its name.
 * The destructor ends that mock, while the daemon lives on until the test environment is torn
 * down. The bus address must be in the environment before the first use of
 * QDBusConnection::systemBus().
 */
#include "MockSystemBus.h"

#include "QtWait.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace kuldar::test {
namespace {

constexpr int kLimitMs = 10000;
const QString kPython = QStringLiteral("/usr/bin/python3");  // where Debian's python3-dbusmock lives

// Created at its first use, so it does not depend on the order in which static objects are set up.
std::unique_ptr<QProcess>& daemon() {
    static std::unique_ptr<QProcess> process;
    return process;
}

// Asks politely first and kills only after the time limit. The last wait collects a killed
// process.
void finish(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(kLimitMs)) process.kill();
    process.waitForFinished(kLimitMs);
}

// Stops the daemon once every test has run.
class StopBus : public ::testing::Environment {
public:
    void TearDown() override { MockSystemBus::stop(); }
};
// Registered before main runs; googletest takes ownership of the object.
const ::testing::Environment* const kStopBus = ::testing::AddGlobalTestEnvironment(new StopBus);

}  // namespace

std::unique_ptr<QProcess> MockSystemBus::start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // Errors go to the test's own output, while standard output stays readable, which ensure needs
    // for the address.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the program is loaded. Linux then sends SIGTERM when the thread
    // that started the child ends, so start must be called from a thread that outlives it.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start();
    return process;
}

bool MockSystemBus::ensure(QString* why) {
    if (daemon()) return true;
    // Remembers a daemon that gave no address, so that later tests skip at once instead of each
    // waiting out the limit.
    static bool failedBefore = false;
    if (failedBefore) {
        *why = QStringLiteral("the private system bus could not be started earlier");
        return false;
    }
    if (!QFileInfo(QStringLiteral("/usr/bin/dbus-daemon")).isExecutable()) {
        *why = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    auto process = start(QStringLiteral("/usr/bin/dbus-daemon"),
                         {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    // The address may come in pieces, so reading goes on until the line is complete. The limit
    // applies to each wait, not to the total.
    QByteArray address;
    while (!address.contains('\n') && process->waitForReadyRead(kLimitMs)) address += process->readAllStandardOutput();
    if (!address.contains('\n')) {
        failedBefore = true;
        *why = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    // Qt keeps its system bus connection once made, so setting this any later would have no effect
    // on it.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.trimmed());
    daemon() = std::move(process);
    if (!QDBusConnection::systemBus().isConnected()) {
        *why = QStringLiteral("cannot connect to the private bus: ") + QDBusConnection::systemBus().lastError().message();
        return false;
    }
    return true;
}

void MockSystemBus::stop() {
    if (daemon()) finish(*daemon());
    daemon().reset();
}

bool MockSystemBus::startTemplate(const QString& name, const QString& serviceName, QString* why) {
    if (!ensure(why)) return false;
    QProcess probe;
    probe.start(kPython, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
    // Also covers a Python that is missing or hangs, not just a failed import.
    if (!probe.waitForFinished(kLimitMs) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        *why = QStringLiteral("python3-dbusmock is not installed (./scripts/setup installs it)");
        return false;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    // Watches before the mock starts, so its registration cannot slip by unnoticed.
    QDBusServiceWatcher watcher(serviceName, bus, QDBusServiceWatcher::WatchForRegistration);
    std::function<void()> poke;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, [&] { if (poke) poke(); });
    // Stored before the start, as the destructor needs it even if the mock never appears.
    serviceName_ = serviceName;
    mock_ = start(kPython, {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), name});
    if (!waitUntil([&] { return bus.interface()->isServiceRegistered(serviceName).value(); }, poke, kLimitMs)) {
        *why = QStringLiteral("the %1 mock did not appear on the bus").arg(name);
        return false;
    }
    return true;
}

// Waits until the mock's name has left the bus, so that the next mock is not mistaken for it.
MockSystemBus::~MockSystemBus() {
    // Nothing was started if the daemon or the module was missing.
    if (!mock_) return;
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusServiceWatcher watcher(serviceName_, bus, QDBusServiceWatcher::WatchForUnregistration);
    std::function<void()> poke;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&] { if (poke) poke(); });
    finish(*mock_);
    waitUntil([&] { return !bus.interface()->isServiceRegistered(serviceName_).value(); }, poke, kLimitMs);
}

QDBusMessage MockSystemBus::call(const QString& service, const QString& path, const QString& interface,
                                 const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Blocking does not run the event loop, so signals that the call causes reach the backends
    // only in a later waitUntil.
    return QDBusConnection::systemBus().call(message, QDBus::Block, kLimitMs);
}

}  // namespace kuldar::test
