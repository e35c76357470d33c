#pragma once

#include "link/platform/ClassicBackendEvents.h"
#include "link/platform/bluez/BluezEventGate.h"

#include <QBluetoothAddress>
#include <QBluetoothSocket>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace kuldar {

// One robot session: an RFCOMM serial link to a paired device. The socket lives on the thread
// that owns the session; write() may come from any thread and takes bytes into an outbox of
// bounded size, which that thread hands to the socket.
class BluezClassicSession : public QObject {
    Q_OBJECT
public:
    using Gate = BluezEventGate<ClassicBackendEvents>;
    using SessionId = ClassicBackendEvents::SessionId;

    // Bytes on their way (in the outbox or the socket) beyond which writes take nothing.
    static constexpr std::size_t kCapacity = 4096;

    BluezClassicSession(SessionId id, const QBluetoothAddress& address, const Gate& gate, QObject* parent);
    ~BluezClassicSession() override;

    void open();
    // Ends the link without a report.
    void close();
    long write(const std::uint8_t* bytes, std::size_t length);

private:
    void socketConnected();
    void socketEnded(bool error);
    void bytesArrived();
    void bytesWritten(qint64 count);
    void flush();

    SessionId id_;
    QBluetoothAddress address_;
    const Gate& gate_;
    QBluetoothSocket* socket_;

    std::mutex mutex_;  // guards what write() touches; written on the owning thread only
    bool ended_ = false;
    bool open_ = false;
    bool starved_ = false;     // a write took less than it was offered
    bool flushQueued_ = false;
    std::vector<std::uint8_t> outbox_;
    std::size_t inSocket_ = 0;  // handed to the socket, not yet written
};

}  // namespace kuldar
