#include "link/toy/BtConnection.h"

#include "link/platform/Btp.h"
#include "link/util/Log.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace kuldar {

namespace {

constexpr int32_t kBadArgument = -103;

const char* stateLine(int32_t state)
{
    switch (state) {
    case Connection::Disconnected: return "BtConnection not-accidental disconnect";
    case Connection::Connecting: return "BtConnection connecting";
    case Connection::Connected: return "Bt platform-connection established";
    case Connection::Failed: return "BtConnection failed";
    case Connection::Disconnecting: return "BtConnection disconnecting";
    default: return "BtConnection corrupted";
    }
}

}  // namespace

BtConnection::BtConnection(ConnectionDelegate* delegate, std::string discoveryString)
    : Connection(delegate, std::move(discoveryString))
{
}

BtConnection::~BtConnection()
{
    setRebootExpected(true);
    if (void* peripheral = platformPeripheral_.load()) Btp_disconnect(peripheral);
}

// A connect the platform refuses fails the link: no report would ever end its connecting.
int32_t BtConnection::connect()
{
    if (const int32_t result = Connection::connect(); result < 0) return result;
    const int32_t result = connectPlatform();
    if (result < 0) {
        Log_errorF("BtConnection connect refused by the platform: %d", result);
        setState(Failed);
    }
    return result;
}

int32_t BtConnection::connectPlatform()
{
    releasePeripheral();
    void* peripheral = nullptr;
    const int created = Btp_createPeripheral(&peripheral);
    if (created < 0) return created;
    if (peripheral == nullptr) return kBadArgument;
    setPlatformPeripheral(peripheral);
    const int connected = Btp_connect(peripheral, discoveryString().c_str());
    if (connected >= 0) return 0;
    releasePeripheral();
    return connected;
}

// Disconnects the current platform peripheral, if any, and forgets it.
void BtConnection::releasePeripheral()
{
    if (void* peripheral = platformPeripheral_.exchange(nullptr)) Btp_disconnect(peripheral);
}

// Without a platform peripheral there is no session whose end the platform would report.
int32_t BtConnection::disconnect()
{
    Connection::disconnect();
    if (void* peripheral = platformPeripheral_.load()) {
        Btp_disconnect(peripheral);
    } else {
        setState(Disconnected);
    }
    return 0;
}

// An empty write would tell the platform to discard what waits to be sent, so an empty frame
// writes nothing. Frames are passed on whole, whatever their length.
int32_t BtConnection::writeApiData(const uint8_t* bytes, std::size_t length)
{
    void* peripheral = platformPeripheral_.load();
    if (peripheral == nullptr) return kNoPeripheral;
    if (length == 0) return 1;
    if (bytes == nullptr || length > std::numeric_limits<uint32_t>::max()) return kBadArgument;
    return Btp_write(peripheral, bytes, static_cast<uint32_t>(length));
}

int32_t BtConnection::sendShellData(const uint8_t* /*bytes*/, std::size_t /*length*/)
{
    Log_error("Could not send shell data, the command characteristic is not mapped");
    return kNotMapped;
}

int32_t BtConnection::handleStateChange(int32_t platformState)
{
    Log_infoF("Bt handleStateChange - state:%d previousState:%d", platformState, state());
    if (platformState < Disconnected || platformState > MainAppCorrupt) return 0;
    Log_info(stateLine(platformState));
    // Forgotten before the report, so that a reconnect from inside it keeps its new peripheral.
    if (platformState == Disconnected) setPlatformPeripheral(nullptr);
    return setState(platformState);
}

int32_t BtConnection::characteristicDiscovered(const std::string& /*serviceUuid*/,
                                               const std::string& /*characteristicUuid*/)
{
    return -1;
}

int32_t BtConnection::characteristicWritten(uint32_t /*characteristicHash*/, bool success)
{
    apiWriteCompleted(success);
    return 0;
}

int32_t BtConnection::characteristicUpdated(uint32_t /*characteristicHash*/, const uint8_t* /*bytes*/,
                                            std::size_t /*length*/)
{
    return -1;
}

int32_t BtConnection::optionsUpdated(uint32_t /*characteristicHash*/) { return -200; }

int32_t BtConnection::heartbeat() { return 0; }

int32_t BtConnection::clearWriteQueue()
{
    void* peripheral = platformPeripheral_.load();
    if (peripheral == nullptr) return kNoPeripheral;
    return Btp_write(peripheral, nullptr, 0);
}

int32_t BtConnection::initializeShell() { return -1; }

void BtConnection::setPlatformPeripheral(void* peripheral)
{
    Log_infoF("setting platform-peripheral 0x%lx",
              static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(peripheral)));
    platformPeripheral_.store(peripheral);
}

}  // namespace kuldar
