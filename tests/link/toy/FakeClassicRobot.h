#pragma once

#include "link/platform/ClassicBackend.h"
#include "link/platform/ClassicBackendEvents.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kuldar::test {

// A classic accessory service with one robot connected to the system. Its output stream takes
// every byte offered unless the test says it is full.
class FakeClassicRobot : public ClassicBackend {
public:
    static constexpr const char* kAddress = "00:11:22:33:44:55";
    static constexpr const char* kDiscoveryString = "Kuldar-RBG/B/00:11:22:33:44:55;";

    void setEvents(ClassicBackendEvents* events) override { events_ = events; }
    bool available() const override { return true; }
    std::vector<ClassicAccessory> connectedAccessories() const override
    {
        return {{"Kuldar-RBG", "K-1", kAddress, {"com.velmont.robotprotocol"}}};
    }
    bool openSession(SessionId session, const std::string&, const std::string&) override
    {
        open.insert(session);
        ++opened;
        return true;
    }
    void closeSession(SessionId session) override { open.erase(session); }
    long write(SessionId, const uint8_t* bytes, std::size_t length) override
    {
        if (full) return 0;
        received.insert(received.end(), bytes, bytes + length);
        return static_cast<long>(length);
    }

    // The output stream has room again.
    void makeRoom()
    {
        full = false;
        if (events_) {
            for (SessionId session : open) events_->spaceAvailable(session);
        }
    }

    std::set<SessionId> open;
    int opened = 0;
    bool full = false;
    std::vector<uint8_t> received;

private:
    ClassicBackendEvents* events_ = nullptr;
};

}  // namespace kuldar::test
