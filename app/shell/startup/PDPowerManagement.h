#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QDBusPendingCallWatcher;

namespace kuldar {

// Posted with the PDPowerManagement as sender and one user-info entry, PDPowerManagementMessage:
// 1 when the computer is about to sleep, 3 when it has woken.
inline const QString PDPowerManagementNotification = QStringLiteral("PDPowerManagementNotification");
inline const QString PDPowerManagementMessage = QStringLiteral("PDPowerManagementMessage");

class PDPowerManagement;

// May decide whether the computer may sleep; none means "no opinion".
class PDPowerManagementDelegate {
public:
    virtual ~PDPowerManagementDelegate() = default;
    virtual std::optional<bool> shouldAllowIdleSleep(PDPowerManagement& powerManagement) = 0;
};

// The computer's sleep and wake, from logind on the system bus, as the notification above. To
// have a moment before the computer sleeps, it holds a delay lock on sleep from logind: when
// logind announces the sleep, every observer of the notification runs before the lock goes, and
// the lock is taken again once the computer has woken. logind cannot be told to stay awake, so
// a refusal (permitSleep NO, or the delegate's NO) only means no notification is posted.
// Main thread only.
class PDPowerManagement : public QObject {
    Q_OBJECT
public:
    enum Message { SystemWillSleep = 1, SystemHasPoweredOn = 3 };

    // The process's one instance over the system bus, made on the first call; none (with one
    // log line) when there is no system bus, and the next call tries again.
    static PDPowerManagement* sharedPowerManagement();
    // An instance on `bus`; none when the bus is not connected.
    static std::unique_ptr<PDPowerManagement> create(const QDBusConnection& bus);
    ~PDPowerManagement() override;

    bool permitSleep() const { return permitSleep_; }
    void setPermitSleep(bool permit) { permitSleep_ = permit; }
    std::shared_ptr<PDPowerManagementDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<PDPowerManagementDelegate> delegate) { delegate_ = std::move(delegate); }

    // Whether logind's delay lock on sleep is held right now.
    bool holdsSleepLock() const { return sleepLock_.isValid(); }

private slots:
    void prepareForSleep(bool sleeping);

private:
    explicit PDPowerManagement(const QDBusConnection& bus);
    bool shouldAllowSleep();
    void takeSleepLock();
    void sleepLockAnswered(QDBusPendingCallWatcher* call);
    void post(Message message);

    QDBusConnection bus_;
    bool permitSleep_ = true;
    std::shared_ptr<PDPowerManagementDelegate> delegate_;
    QDBusUnixFileDescriptor sleepLock_;
    bool lockRequested_ = false;
    // Between logind's announcement of a sleep and the wake: a lock granted then is let go at once.
    bool sleeping_ = false;
    bool lockFailureLogged_ = false;
};

}  // namespace kuldar
