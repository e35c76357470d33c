#pragma once

#include "app/shell/startup/IdleTimer.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusPendingCallWatcher;

namespace kuldar {

// The idle timer over the desktop's screen saver (org.freedesktop.ScreenSaver on the session
// bus): disabling it asks the screen saver to stay away until it is enabled again. Without the
// service (or the bus) nothing happens. The calls do not wait for the answers.
class ScreenSaverInhibitor : public QObject, public IdleTimer {
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~ScreenSaverInhibitor() override;

    void setIdleTimerDisabled(bool disabled) override;
    // Whether the screen saver holds a request of ours now.
    bool isInhibiting() const { return cookie_.has_value(); }

private:
    void inhibitAnswered(QDBusPendingCallWatcher* call);
    void release();

    QDBusConnection bus_;
    bool wanted_ = false;
    bool requesting_ = false;
    std::optional<uint> cookie_;
};

}  // namespace kuldar
