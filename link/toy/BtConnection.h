#pragma once

#include "link/toy/Connection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kuldar {

// The link of the classic Bluetooth robot over the Btp_ platform: an accessory session with a
// serial byte stream. API frames go to the output stream as they are, received bytes go straight
// to the robot's codec (the core's classic callback hands them over), and the link is connected
// as soon as the platform has opened its session. It has no characteristics and no shell.
//
// Threads: platform events arrive on the main queue; writes may come from any thread.
class BtConnection : public Connection {
public:
    static constexpr int32_t kNoPeripheral = -104;
    static constexpr int32_t kNotMapped = -1200;

    BtConnection(ConnectionDelegate* delegate, std::string discoveryString);
    // Disconnects the platform peripheral, if any.
    ~BtConnection() override;

    // Sets state Connecting, replaces the platform peripheral with a fresh one and connects it.
    // Returns 0, or the platform's negative result (the new peripheral is then let go).
    int32_t connect() override;
    // Sets state Disconnecting and asks the platform to disconnect; the handle stays until the
    // platform reports the session closed.
    int32_t disconnect() override;
    // Returns 1 for an empty frame (nothing is written), else the platform's result.
    int32_t writeApiData(const uint8_t* bytes, std::size_t length) override;
    // Always -1200: the classic robot has no shell channel.
    int32_t sendShellData(const uint8_t* bytes, std::size_t length) override;
    int32_t handleStateChange(int32_t platformState) override;
    int32_t characteristicDiscovered(const std::string& serviceUuid,
                                     const std::string& characteristicUuid) override;
    // The platform drained its output buffer: the write of the last frame is complete.
    int32_t characteristicWritten(uint32_t characteristicHash, bool success) override;
    int32_t characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                                  std::size_t length) override;
    int32_t optionsUpdated(uint32_t characteristicHash) override;
    int32_t heartbeat() override;
    // Empties the platform's output buffer.
    int32_t clearWriteQueue() override;
    void* platformPeripheral() override { return platformPeripheral_.load(); }
    int32_t initializeShell() override;

    void setPlatformPeripheral(void* peripheral);

private:
    int32_t connectPlatform();
    void releasePeripheral();

    std::atomic<void*> platformPeripheral_{nullptr};
};

}  // namespace kuldar
