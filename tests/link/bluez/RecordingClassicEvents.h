/*
 * Turns each report of a classic backend into one line of text, so that a test can compare the
 * whole sequence at once, order and repeats included.
 */
#pragma once

#include "link/platform/ClassicBackendEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace kuldar::test {

// Keeps a classic backend's reports as short texts and pokes a waiting test.
class RecordingClassicEvents : public ClassicBackendEvents {
public:
    std::vector<std::string> reports;
    // Set by waitUntil for the length of a wait and empty otherwise.
    std::function<void()> poke;

    void accessoryConnected(const ClassicAccessory& accessory) override { add("connected " + accessory.address); }
    void accessoryDisconnected(const std::string& address) override { add("disconnected " + address); }
    void sessionOpened(SessionId session) override { add("opened " + std::to_string(session)); }
    // Only the number of bytes is kept, not their content.
    void bytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes) override {
        add("received " + std::to_string(session) + " " + std::to_string(bytes.size()));
    }
    void spaceAvailable(SessionId session) override { add("space " + std::to_string(session)); }
    void sessionEnded(SessionId session, bool error) override {
        add("ended " + std::to_string(session) + (error ? " with error" : ""));
    }

private:
    // Stores before poking, because the poke checks the test's condition at once.
    void add(const std::string& report) {
        reports.push_back(report);
        if (poke) poke();
    }
};

}  // namespace kuldar::test
