/*
 * Keeps the screen saver away by holding the cookie its Inhibit call returns, and gives the cookie
 * back with UnInhibit. Because the answer comes later, wanted_ keeps the latest wish and
 * inhibitAnswered checks it, so quick changes settle on the last one.
 */
#include "app/shell/startup/ScreenSaverInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace kuldar {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

// Never starts a screen saver that is not running: without one there is nothing to keep away.
QDBusMessage screenSaverCall(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, method);
    call.setAutoStartService(false);
    return call;
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QDBusConnection& bus) : bus_(bus) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { release(); }

void ScreenSaverInhibitor::setIdleTimerDisabled(bool disabled) {
    wanted_ = disabled;
    if (!disabled) {
        release();
        return;
    }
    // Disabling, enabling and disabling again before the first answer sends one Inhibit: the
    // enabling finds no cookie to release, the second disabling finds requesting_ set, and the
    // cookie is kept when it arrives.
    if (cookie_ || requesting_ || !bus_.isConnected()) return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("kuldar-quev") << QStringLiteral("Working with a robot");
    requesting_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &ScreenSaverInhibitor::inhibitAnswered);
}

void ScreenSaverInhibitor::inhibitAnswered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    requesting_ = false;
    const QDBusPendingReply<uint> reply = *call;
    // cookie_ stays empty after an error, so a later call to disable the timer asks again.
    if (reply.isError()) return;
    cookie_ = reply.value();
    // Enabled again while the request was on its way.
    if (!wanted_) release();
}

void ScreenSaverInhibitor::release() {
    if (!cookie_) return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << *cookie_;
    // Forgotten even when the bus is gone, so a second release sends nothing.
    cookie_.reset();
    if (bus_.isConnected()) bus_.asyncCall(call);
}

}  // namespace kuldar
