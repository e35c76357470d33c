#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kuldar::test {

// A Secret Service of the test process's own: a private D-Bus daemon (no service activation, so
// nothing of the machine's is started on it) made the process's session bus, and
// gnome-keyring-daemon on it, unlocked, its keyring in a temporary folder. The keychain library
// keeps the first session bus it reaches, so the session is made once per process, before the
// first keychain job, and lives until the process ends.
class SecretServiceSession {
public:
    // The process's session; started on first use. Empty `why` when it runs.
    static SecretServiceSession& shared();

    bool isRunning() const { return why_.isEmpty(); }
    const QString& why() const { return why_; }

    // Stops the keyring daemon (the bus stays): the desktop without a Secret Service.
    void stopKeyring();
    // Starts it again on the same keyring folder; false when it did not come back.
    bool startKeyring();

private:
    SecretServiceSession();
    bool startBus();
    bool waitForSecrets(bool present);

    QTemporaryDir home_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> keyring_;
    QString address_;
    QString why_;
};

}  // namespace kuldar::test
