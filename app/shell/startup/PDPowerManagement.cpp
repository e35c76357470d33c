/*
 * Turns logind's PrepareForSleep signal into notifications and holds the file descriptor that
 * delays sleep while it is open. create() subscribes and then asks for the lock, whose answer
 * arrives later in sleepLockAnswered, so the lock may not be held yet when create() returns. From
 * then on prepareForSleep drives the cycle: a sleep posts and drops the lock, a wake posts and
 * asks for a new one.
 */
#include "app/shell/startup/PDPowerManagement.h"

#include "app/platform/NotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace kuldar {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");

std::unique_ptr<PDPowerManagement>& sharedSlot() {
    static std::unique_ptr<PDPowerManagement> instance;
    return instance;
}

}  // namespace

PDPowerManagement* PDPowerManagement::sharedPowerManagement() {
    std::unique_ptr<PDPowerManagement>& instance = sharedSlot();
    if (!instance) {
        instance = create(QDBusConnection::systemBus());
        if (!instance)
            qWarning("Power notifications unavailable: no system bus (%s); the robot is not disconnected before the "
                     "computer sleeps",
                     qPrintable(QDBusConnection::systemBus().lastError().message()));
    }
    return instance.get();
}

std::unique_ptr<PDPowerManagement> PDPowerManagement::create(const QDBusConnection& bus) {
    if (!bus.isConnected()) return nullptr;
    std::unique_ptr<PDPowerManagement> power(new PDPowerManagement(bus));
    // Subscribed before the lock is asked for: a lock held without the signal would not be dropped
    // when a sleep is announced, and logind would wait out its full delay.
    if (!power->bus_.connect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"), power.get(),
                             SLOT(prepareForSleep(bool))))
        return nullptr;
    power->takeSleepLock();
    return power;
}

PDPowerManagement::PDPowerManagement(const QDBusConnection& bus) : bus_(bus) {}

PDPowerManagement::~PDPowerManagement() {
    bus_.disconnect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"), this,
                    SLOT(prepareForSleep(bool)));
}

void PDPowerManagement::prepareForSleep(bool sleeping) {
    sleeping_ = sleeping;
    if (!sleeping) {
        // Posted whatever was decided before the sleep, so after a refusal observers get 3 without
        // a preceding 1.
        post(SystemHasPoweredOn);
        takeSleepLock();
        return;
    }
    // Observers run synchronously inside the post, so the robot is told before the lock goes.
    if (shouldAllowSleep()) post(SystemWillSleep);
    // Replacing the descriptor lets go of the held one, and its closing is what allows logind to
    // go on. This happens after a refusal too, since a delay lock can only postpone the sleep.
    sleepLock_ = QDBusUnixFileDescriptor();
}

bool PDPowerManagement::shouldAllowSleep() {
    if (!permitSleep_) return false;
    if (!delegate_) return true;
    // No opinion counts as yes. With permitSleep_ false the delegate is not even asked.
    return delegate_->shouldAllowIdleSleep(*this).value_or(true);
}

void PDPowerManagement::takeSleepLock() {
    // Keeps to one lock and one request at a time: a wake that comes while an earlier request is
    // unanswered sends no second Inhibit.
    if (sleepLock_.isValid() || lockRequested_) return;
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Kuldar Quev")
         << QStringLiteral("Disconnecting the robot before the computer sleeps") << QStringLiteral("delay");
    lockRequested_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PDPowerManagement::sleepLockAnswered);
}

void PDPowerManagement::sleepLockAnswered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // Cleared before the error check, so that after a failure the next wake can ask again.
    lockRequested_ = false;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    if (reply.isError()) {
        // Without logind (or without the right to a lock) the notifications still come; the
        // computer just does not wait for the robot.
        if (!lockFailureLogged_)
            qWarning("No sleep lock from logind: %s", qPrintable(reply.error().message()));
        lockFailureLogged_ = true;
        return;
    }
    // A grant that arrives during a sleep is not stored; its descriptor goes with the reply, and
    // the wake asks for a fresh one.
    if (!sleeping_) sleepLock_ = reply.value();
}

void PDPowerManagement::post(Message message) {
    NotificationCenter::defaultCenter().post(PDPowerManagementNotification, this,
                                             {{PDPowerManagementMessage, static_cast<int>(message)}});
}

}  // namespace kuldar
