#include "link/platform/bluez/BluezClassicBackend.h"

#include "link/platform/bluez/BluezAccessory.h"
#include "link/platform/bluez/BluezClassicSession.h"
#include "link/platform/bluez/BluezDeviceDirectory.h"
#include "link/platform/bluez/BluezText.h"

#include <QThread>

namespace kuldar {

BluezClassicBackend::BluezClassicBackend(QObject* parent) : QObject(parent) {
    BluezDeviceDirectory::Listener listener;
    listener.accessoryAppeared = [this](const ClassicAccessory& accessory) {
        gate_.report([&](ClassicBackendEvents& events) { events.accessoryConnected(accessory); });
    };
    listener.accessoryGone = [this](const std::string& address) {
        gate_.report([&](ClassicBackendEvents& events) { events.accessoryDisconnected(address); });
    };
    directory_ = new BluezDeviceDirectory(std::move(listener), QDBusConnection::systemBus(), this);
}

// The sessions go first, while the gate they report through still exists. Destroy the backend
// on its own thread.
BluezClassicBackend::~BluezClassicBackend() {
    gate_.setEvents(nullptr);
    std::lock_guard lock(sessionsMutex_);
    for (const auto& [id, session] : sessions_) delete session;
    delete directory_;
}

void BluezClassicBackend::setEvents(ClassicBackendEvents* events) { gate_.setEvents(events); }

bool BluezClassicBackend::available() const { return directory_->hasAdapter(); }

std::vector<ClassicAccessory> BluezClassicBackend::connectedAccessories() const { return directory_->accessories(); }

void BluezClassicBackend::onOwnerThread(std::function<void()> task) {
    if (QThread::currentThread() == thread()) task();
    else QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

// The link opens in the background; until it has, writes take nothing. The session is made on
// the calling thread and handed to the owning one, where its socket works. The opening always
// waits for the owning thread's next turn, also when the caller is on it: a socket that fails at
// once (BlueZ may already know the device cannot be reached) then ends the session after the
// caller has had its answer, as a socket that fails later does.
bool BluezClassicBackend::openSession(SessionId session, const std::string& address, const std::string& protocol) {
    const QBluetoothAddress remote = BluezText::addressFrom(address);
    if (remote.isNull() || protocol != BluezAccessory::kRobotProtocol) return false;
    auto* link = new BluezClassicSession(session, remote, gate_, nullptr);
    link->moveToThread(thread());
    {
        std::lock_guard lock(sessionsMutex_);
        if (!sessions_.emplace(session, link).second) {
            link->deleteLater();  // ids are never reused; this is only a guard
            return false;
        }
    }
    QMetaObject::invokeMethod(link, [link] { link->open(); }, Qt::QueuedConnection);
    return true;
}

void BluezClassicBackend::closeSession(SessionId session) {
    BluezClassicSession* link = nullptr;
    {
        std::lock_guard lock(sessionsMutex_);
        const auto found = sessions_.find(session);
        if (found == sessions_.end()) return;
        link = found->second;
        sessions_.erase(found);
    }
    onOwnerThread([link] {
        link->close();
        link->deleteLater();
    });
}

long BluezClassicBackend::write(SessionId session, const std::uint8_t* bytes, std::size_t length) {
    std::lock_guard lock(sessionsMutex_);
    const auto found = sessions_.find(session);
    return found == sessions_.end() ? -1 : found->second->write(bytes, length);
}

}  // namespace kuldar
