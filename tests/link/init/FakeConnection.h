#pragma once

// A link without a platform for the init step tests: it records the frames written to it, can
// refuse writes, and lets the test play the robot's side of the API channel and the link state.
#include "link/toy/Connection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kuldar::test {

class FakeConnection : public Connection {
public:
    explicit FakeConnection(ConnectionDelegate* delegate = nullptr)
        : Connection(delegate, "Robot/L-50/0000")
    {
    }

    int32_t writeApiData(const uint8_t* bytes, std::size_t length) override
    {
        if (writeResult < 0) return writeResult;
        written.emplace_back(bytes, bytes + length);
        if (onWrite) onWrite(written.back());
        return writeResult;
    }
    int32_t handleStateChange(int32_t platformState) override { return setState(platformState); }
    int32_t characteristicDiscovered(const std::string&, const std::string&) override { return 0; }
    int32_t characteristicWritten(uint32_t, bool success) override
    {
        apiWriteCompleted(success);
        return 0;
    }
    int32_t characteristicUpdated(uint32_t, const uint8_t*, std::size_t) override { return 0; }
    int32_t optionsUpdated(uint32_t) override { return 0; }
    int32_t heartbeat() override { return 0; }
    int32_t clearWriteQueue() override { return 0; }
    void* platformPeripheral() override { return nullptr; }
    int32_t initializeShell() override { return 0; }

    // The robot's side.
    void receiveApi(const std::vector<uint8_t>& bytes) { handleAPIDataReceived(bytes.data(), bytes.size()); }
    void receiveShell(const std::vector<uint8_t>& bytes) { shellDataReceived(bytes.data(), bytes.size()); }

    int32_t writeResult = 0;
    std::vector<std::vector<uint8_t>> written;
    std::function<void(const std::vector<uint8_t>&)> onWrite;
};

}  // namespace kuldar::test
