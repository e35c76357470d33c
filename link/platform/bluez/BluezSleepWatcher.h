#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace kuldar {

// Hears logind's PrepareForSleep on the system bus: true before the system sleeps, false once
// it has woken. Without a system bus or logind it simply hears nothing.
class BluezSleepWatcher : public QObject {
    Q_OBJECT
public:
    BluezSleepWatcher(std::function<void()> willSleep, std::function<void()> didWake,
                      QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    bool isListening() const { return listening_; }

private Q_SLOTS:
    void prepareForSleep(bool start);

private:
    std::function<void()> willSleep_;
    std::function<void()> didWake_;
    bool listening_ = false;
};

}  // namespace kuldar
