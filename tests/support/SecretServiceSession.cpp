/*
 * Starts a private D-Bus daemon and then a keyring daemon on it, so that tests have a Secret
 * Service apart from the desktop's. The constructor runs the steps in order: check both programs,
 * start the bus, export its address to this process, start the keyring. The first step that fails
 * leaves its reason in why_, and an empty why_ is what counts as running. The keyring alone can be
 * stopped and started again later, and both directions wait until the bus itself shows the change.
 */
#include "tests/support/SecretServiceSession.h"

#include "tests/support/SpinUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace kuldar::test {

namespace {

// Limits each single wait, not a whole operation: stop() can wait twice this long.
constexpr int limitMs = 10000;

const char* const busConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Only the error channel is forwarded, so standard output stays readable here; startBus() needs
// that to get the address.
std::unique_ptr<QProcess> launch(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child between fork and exec. The session object is never destroyed, so no
    // destructor ends the daemons; the kernel sends them SIGTERM when the thread that launched
    // them ends.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process->start();
    return process;
}

void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(limitMs)) process.kill();
    process.waitForFinished(limitMs);
}

}  // namespace

SecretServiceSession& SecretServiceSession::shared() {
    static SecretServiceSession* const session = new SecretServiceSession;  // lives as long as the process
    return *session;
}

SecretServiceSession::SecretServiceSession() {
    // The daemons stop with the process; their folder goes with it too.
    std::atexit([] { shared().home_.remove(); });
    for (const char* program : {"/usr/bin/dbus-daemon", "/usr/bin/gnome-keyring-daemon"}) {
        if (!QFileInfo(QString::fromLatin1(program)).isExecutable()) {
            why_ = QStringLiteral("%1 is not installed (./scripts/setup installs it)").arg(QString::fromLatin1(program));
            return;
        }
    }
    if (!startBus()) return;
    // From now on every D-Bus client of this process, the keychain's included, uses this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    if (!startKeyring()) why_ = QStringLiteral("gnome-keyring-daemon did not offer the Secret Service");
}

bool SecretServiceSession::startBus() {
    const QString config = home_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(QString::fromLatin1(busConfig).arg(home_.path()).toUtf8()) < 0) {
        why_ = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    // Closing flushes the buffered text; the daemon started next could otherwise read an empty or
    // partial file.
    file.close();
    bus_ = launch(QStringLiteral("/usr/bin/dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address")},
                  QProcessEnvironment::systemEnvironment());
    // The address may arrive in pieces, so output is collected until the newline that ends it. A
    // daemon that exits or stays silent ends the loop without one.
    QByteArray address;
    while (!address.contains('\n') && bus_->waitForReadyRead(limitMs)) address += bus_->readAllStandardOutput();
    if (!address.contains('\n')) {
        why_ = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    address_ = QString::fromUtf8(address.trimmed());
    return true;
}

bool SecretServiceSession::startKeyring() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    // Keyring files land under home_, which outlives the daemon, so a restarted one finds the same
    // keyring.
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    environment.remove(QStringLiteral("DISPLAY"));
    // Assigning destroys the previous QProcess, which kills a daemon still running, but only after
    // the new one was launched. Call stopKeyring() first, or both compete for the bus name.
    keyring_ = launch(QStringLiteral("/usr/bin/gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")}, environment);
    // --unlock reads the keyring's password from its input.
    keyring_->write("test-keyring-password");
    // The end of input completes the password. The channel closes once the pending bytes are
    // written, which the event loop in waitForSecrets() allows.
    keyring_->closeWriteChannel();
    return waitForSecrets(true);
}

void SecretServiceSession::stopKeyring() {
    if (keyring_) stop(*keyring_);
    waitForSecrets(false);
}

bool SecretServiceSession::waitForSecrets(bool present) {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("secret-service-probe"));
    bool found = !present;
    spinUntil([&] {
        found = bus.interface() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
        return found == present;
    });
    // Frees the name, so that the next call opens a new connection instead of getting this one
    // back.
    QDBusConnection::disconnectFromBus(QStringLiteral("secret-service-probe"));
    return found == present;
}

}  // namespace kuldar::test
