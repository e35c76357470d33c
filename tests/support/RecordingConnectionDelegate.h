/*
 * Appends each callback's data to public containers that a test reads afterwards. Two fields steer
 * it instead: one sets the answer to a state change, the other runs test code on a completed
 * write.
 */
#pragma once

#include "link/toy/ConnectionDelegate.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kuldar::test {

// Records what a link reports to its owner.
class RecordingConnectionDelegate : public ConnectionDelegate {
public:
    int32_t stateChanged(int32_t state) override
    {
        states.push_back(state);
        return stateResult;
    }
    void apiWriteCompleted(bool success) override
    {
        writesCompleted.push_back(success);
        // Runs after the result is recorded, so the callback already finds it in the list.
        if (onWriteCompleted) onWriteCompleted(success);
    }
    void handleAPIDataReceived(const uint8_t* bytes, std::size_t length) override
    {
        // Pieces are joined without boundaries: 3 bytes and then 2 leave 5 in a row.
        api.insert(api.end(), bytes, bytes + length);
    }
    void shellDataReceived(const uint8_t* bytes, std::size_t length) override
    {
        shell.insert(shell.end(), bytes, bytes + length);
    }
    void dfuInfoDataReceived(const uint8_t* bytes, std::size_t length) override
    {
        dfu.insert(dfu.end(), bytes, bytes + length);
    }

    int32_t stateResult = 0;  // what stateChanged answers the link
    std::vector<int32_t> states;
    std::vector<bool> writesCompleted;
    std::vector<uint8_t> api, shell, dfu;
    std::function<void(bool)> onWriteCompleted;
};

}  // namespace kuldar::test
