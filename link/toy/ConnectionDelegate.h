#pragma once

#include <cstddef>
#include <cstdint>

namespace kuldar {

// How a robot link reports to its owner: the robot object, or for a while an initialisation
// step that has taken the robot object's place. Every call comes on the thread on which the
// Bluetooth platforms deliver their callbacks.
class ConnectionDelegate {
public:
    // The link moved to the state (a Connection::State value); the result is handed back to
    // whoever changed the state.
    virtual int32_t stateChanged(int32_t state) = 0;
    // The last chunk of an API write has been written, successfully or not.
    virtual void apiWriteCompleted(bool success) = 0;
    // Bytes from the robot's API response channel.
    virtual void handleAPIDataReceived(const uint8_t* bytes, std::size_t length) = 0;
    // Bytes of the robot's shell output.
    virtual void shellDataReceived(const uint8_t* bytes, std::size_t length) = 0;
    // Bytes of the robot's firmware-update information channel.
    virtual void dfuInfoDataReceived(const uint8_t* bytes, std::size_t length) = 0;

    virtual ~ConnectionDelegate() = default;
};

}  // namespace kuldar
