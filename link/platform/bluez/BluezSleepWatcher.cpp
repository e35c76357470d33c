/*
 * Turns one logind signal into two callbacks: the constructor subscribes on the given bus, and the
 * slot picks the callback by the signal's flag.
 */
#include "link/platform/bluez/BluezSleepWatcher.h"

namespace kuldar {

BluezSleepWatcher::BluezSleepWatcher(std::function<void()> willSleep, std::function<void()> didWake,
                                     QDBusConnection bus, QObject* parent)
    : QObject(parent), willSleep_(std::move(willSleep)), didWake_(std::move(didWake)) {
    listening_ = bus.isConnected() &&
                 bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                             this, SLOT(prepareForSleep(bool)));
}

void BluezSleepWatcher::prepareForSleep(bool start) {
    const std::function<void()>& note = start ? willSleep_ : didWake_;
    // Either callback may be left empty; calling an empty std::function would throw.
    if (note) note();
}

}  // namespace kuldar
