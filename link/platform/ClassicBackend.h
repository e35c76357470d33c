#pragma once

#include "link/platform/ClassicAccessory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

class ClassicBackendEvents;

// The classic Bluetooth accessory service below the Btp_ platform: the simulated robots, or a
// real adapter (an RFCOMM serial link per accessory).
//
// Threads: available() and connectedAccessories() may be called from any thread; every other
// member is called on the main queue only. A backend must not call Btp_ functions from inside its
// members.
class ClassicBackend {
public:
    using SessionId = std::uint64_t;

    virtual ~ClassicBackend() = default;

    // Where to report; nullptr when the backend is being removed. After setEvents(nullptr) returns
    // the backend reports nothing more.
    virtual void setEvents(ClassicBackendEvents* events) = 0;

    // False when the system offers no accessory service at all.
    virtual bool available() const = 0;
    // The accessories connected to the system now, in the system's order.
    virtual std::vector<ClassicAccessory> connectedAccessories() const = 0;

    // Opens a session with the accessory of that address over the protocol, under an id the
    // platform chose (never 0, never reused). False when the session cannot be created; true
    // when it exists, even if its streams are still opening (writes then take 0 bytes until
    // spaceAvailable).
    virtual bool openSession(SessionId session, const std::string& address, const std::string& protocol) = 0;
    // Closes the session; no sessionEnded is reported for it afterwards. Harmless for a session
    // that has ended by itself.
    virtual void closeSession(SessionId session) = 0;
    // Offers bytes to the session's output stream. Returns how many it took (0 when it has no
    // space now: spaceAvailable follows once it has), or -1 on a stream error.
    virtual long write(SessionId session, const std::uint8_t* bytes, std::size_t length) = 0;
};

}  // namespace kuldar

// Puts a backend below the classic Bluetooth platform (nullptr removes it). Not owned: the caller
// keeps it alive until it installs another one or nullptr. Call it on the main queue, or before
// anything runs there.
void Btp_installBackend(kuldar::ClassicBackend* backend);
