/*
 * Records the sessions and bytes that the code under test sends to a classic accessory service,
 * while plain public fields decide how the service behaves. Nothing is reported by itself: a test
 * registers its listener through setEvents, and makeRoom is the one call here that raises an
 * event.
 */
#pragma once

#include "link/platform/ClassicBackend.h"
#include "link/platform/ClassicBackendEvents.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kuldar::test {

// A classic accessory service with a settable list of connected accessories and output streams
// that take at most `streamRoom` bytes until the test makes room again.
class FakeClassicBackend : public ClassicBackend {
public:
    bool isAvailable = true;
    std::vector<ClassicAccessory> accessories;
    bool sessionsOpen = true;
    std::size_t streamRoom = 1 << 20;
    bool streamFails = false;

    std::map<SessionId, std::string> openSessions;  // session -> address
    std::vector<SessionId> closedSessions;
    std::vector<std::uint8_t> written;
    std::vector<long> writeCalls;

    ClassicBackendEvents* events = nullptr;

    void setEvents(ClassicBackendEvents* e) override { events = e; }
    bool available() const override { return isAvailable; }
    std::vector<ClassicAccessory> connectedAccessories() const override {
        std::lock_guard lock(mutex_);
        return accessories;
    }
    bool openSession(SessionId session, const std::string& address, const std::string&) override {
        if (!sessionsOpen) return false;
        openSessions[session] = address;
        return true;
    }
    void closeSession(SessionId session) override {
        openSessions.erase(session);
        closedSessions.push_back(session);
    }
    // Takes what fits and uses up the room: with room for 3 bytes, a 5-byte write returns 3 and
    // the next returns 0. A failing stream returns -1 and records nothing, whereas a write into a
    // full stream still adds a 0 to writeCalls.
    long write(SessionId, const std::uint8_t* bytes, std::size_t length) override {
        if (streamFails) return -1;
        const std::size_t taken = std::min(length, streamRoom);
        streamRoom -= taken;
        written.insert(written.end(), bytes, bytes + taken);
        writeCalls.push_back(static_cast<long>(taken));
        return static_cast<long>(taken);
    }

    // Replaces the remaining room instead of adding to it. Needs setEvents first, since the
    // listener is called directly.
    void makeRoom(SessionId session, std::size_t room) {
        streamRoom = room;
        events->spaceAvailable(session);
    }
    // Yields 0 when no session or more than one is open.
    SessionId onlySession() const { return openSessions.size() == 1 ? openSessions.begin()->first : 0; }

private:
    mutable std::mutex mutex_;
};

}  // namespace kuldar::test
