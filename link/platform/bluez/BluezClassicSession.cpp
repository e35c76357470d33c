/*
 * Carries one RFCOMM link from connecting to its end and passes what happens on to the gate.
 * Outgoing bytes go from write() into the outbox, then through a queued flush() to the socket, and
 * bytesWritten() frees their room again. The lock guards the flags and counts that write() shares
 * with the owning thread, and no report is made while it is held.
 */
#include "link/platform/bluez/BluezClassicSession.h"

#include <QBluetoothUuid>

#include <algorithm>

namespace kuldar {

BluezClassicSession::BluezClassicSession(SessionId id, const QBluetoothAddress& address, const Gate& gate,
                                         QObject* parent)
    : QObject(parent),
      id_(id),
      address_(address),
      gate_(gate),
      socket_(new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this)) {
    connect(socket_, &QBluetoothSocket::connected, this, &BluezClassicSession::socketConnected);
    // A failing socket may signal both an error and a disconnect; whichever comes first ends the
    // session, and the other is dropped.
    connect(socket_, &QBluetoothSocket::disconnected, this, [this] { socketEnded(false); });
    connect(socket_, &QBluetoothSocket::errorOccurred, this, [this] { socketEnded(true); });
    connect(socket_, &QBluetoothSocket::readyRead, this, &BluezClassicSession::bytesArrived);
    connect(socket_, &QBluetoothSocket::bytesWritten, this, &BluezClassicSession::bytesWritten);
}

// The socket is a child, destroyed after this class's own members, so its last signals must not
// reach them.
BluezClassicSession::~BluezClassicSession() { QObject::disconnect(socket_, nullptr, this, nullptr); }

void BluezClassicSession::open() {
    socket_->connectToService(address_, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
}

void BluezClassicSession::close() {
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    QObject::disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
}

void BluezClassicSession::socketConnected() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    gate_.report([this](ClassicBackendEvents& events) {
        events.sessionOpened(id_);
        events.spaceAvailable(id_);
    });
}

void BluezClassicSession::socketEnded(bool error) {
    if (ended_) return;
    close();
    gate_.report([this, error](ClassicBackendEvents& events) { events.sessionEnded(id_, error); });
}

void BluezClassicSession::bytesArrived() {
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty()) return;
    gate_.report([&](ClassicBackendEvents& events) {
        events.bytesReceived(id_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });
}

long BluezClassicSession::write(const std::uint8_t* bytes, std::size_t length) {
    std::lock_guard lock(mutex_);
    if (ended_) return -1;
    const std::size_t queued = outbox_.size() + inSocket_;
    // With 4000 bytes queued and 200 offered, min(200, 4096 - 4000) takes 96 and sets starved_.
    // Before the link is open nothing is taken. The inner min keeps the unsigned subtraction from
    // wrapping.
    const std::size_t taken = open_ ? std::min(length, kCapacity - std::min(queued, kCapacity)) : 0;
    if (taken < length) starved_ = true;
    if (taken == 0) return 0;
    outbox_.insert(outbox_.end(), bytes, bytes + taken);
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &BluezClassicSession::flush, Qt::QueuedConnection);
    }
    return static_cast<long>(taken);
}

void BluezClassicSession::flush() {
    std::vector<std::uint8_t> out;
    {
        std::lock_guard lock(mutex_);
        flushQueued_ = false;
        out.swap(outbox_);
        // Counted under the same lock as the swap, so write() sees an unchanged total of outbox
        // and socket.
        inSocket_ += out.size();
    }
    if (!out.empty() && !ended_) socket_->write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
}

// Room again after a write that could not take everything: the platform offers the rest.
void BluezClassicSession::bytesWritten(qint64 count) {
    bool room = false;
    {
        std::lock_guard lock(mutex_);
        inSocket_ -= std::min(inSocket_, static_cast<std::size_t>(std::max<qint64>(count, 0)));
        // One report for each shortfall: starved_ is cleared here until write() falls short again.
        room = starved_ && outbox_.size() + inSocket_ < kCapacity;
        if (room) starved_ = false;
    }
    if (room) gate_.report([this](ClassicBackendEvents& events) { events.spaceAvailable(id_); });
}

}  // namespace kuldar
