#pragma once

#include "link/platform/ClassicBackend.h"
#include "link/platform/ClassicBackendEvents.h"
#include "link/platform/bluez/BluezEventGate.h"

#include <QObject>

#include <functional>
#include <map>
#include <mutex>

namespace kuldar {

class BluezClassicSession;
class BluezDeviceDirectory;

// Classic robots over BlueZ: the accessories are the paired devices that offer the serial port
// profile, and a session is an RFCOMM link to one of them. Its Qt objects belong to the thread
// that creates it; requests from other threads are moved there, and openSession and write answer
// at once from any thread.
class BluezClassicBackend : public QObject, public ClassicBackend {
    Q_OBJECT
public:
    explicit BluezClassicBackend(QObject* parent = nullptr);
    ~BluezClassicBackend() override;

    void setEvents(ClassicBackendEvents* events) override;
    bool available() const override;
    std::vector<ClassicAccessory> connectedAccessories() const override;
    bool openSession(SessionId session, const std::string& address, const std::string& protocol) override;
    void closeSession(SessionId session) override;
    long write(SessionId session, const std::uint8_t* bytes, std::size_t length) override;

private:
    void onOwnerThread(std::function<void()> task);

    BluezEventGate<ClassicBackendEvents> gate_;
    BluezDeviceDirectory* directory_;
    std::mutex sessionsMutex_;
    std::map<SessionId, BluezClassicSession*> sessions_;  // owned; deleted on the owning thread
};

}  // namespace kuldar
