#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kuldar {

// Which peripheral records each of the backend's link reports belongs to. The backend keeps one
// link per identifier and reports on it by identifier only, while the core may hold several
// records of one identifier as it reconnects (the old one on its way out, the new one on its way
// in). The backend reports what becomes of its link, not an answer to each request: a connect
// made while one is under way brings one "connected", a disconnect of a link that has already
// ended brings nothing. So:
// - "connected" and "connect failed" go to every record waiting for its connect;
// - a disconnect reaches the backend only from the newest record with a part in the link (one
//   that holds it or waits for it), and only when no disconnect is already on its way since the
//   last connect; it ends that record's part and the part of the older records holding the link,
//   and those records wait for the "disconnected" that answers it, also when a newer record has
//   connected in the meantime;
// - a "disconnected" that answers no disconnect is the loss of the link: it goes to the records
//   holding it;
// - the end of one link may reach the platform from more than one source (the central's report
//   and the peripheral's observed state): a "disconnected" that neither answers a disconnect nor
//   finds the link up repeats an end already handled, and goes to no record.
// A record whose newer one holds or awaits the link ends only its own part, and the backend is
// left alone.
//
// Not locked itself: the platform's lock guards it.
class BthLinkOrder {
public:
    enum class Disconnect {
        backend,   // ask the backend to end the link
        ownPart,   // the record's own part ends here and now; the backend is left alone
        answered,  // a disconnect on its way will answer this record too
    };

    void connectRequested(const std::string& identifier, void* record);
    Disconnect disconnectRequested(const std::string& identifier, void* record);

    // The records a "connected" or "connect failed" answers; with `connected` they hold the link.
    std::vector<void*> connectAnswered(const std::string& identifier, bool connected);
    // The records whose part a "disconnected" ends; `expected` tells whether it answered a
    // disconnect (even one of records that have gone since) or repeated the end of a link.
    std::vector<void*> disconnected(const std::string& identifier, bool& expected);

    // The newest record holding the identifier's link, or null.
    void* holder(const std::string& identifier) const;

    // A record that has gone: it has no part in any link any more.
    void forget(void* record);
    void clear();

private:
    struct Link {
        std::map<void*, std::uint64_t> age;  // when each record first asked for the link
        std::vector<void*> waiting;
        std::vector<void*> holders;
        // Per disconnect on its way to the backend, oldest first: the records it ends.
        std::deque<std::vector<void*>> disconnects;
        bool connectSinceDisconnect = true;
        bool up = false;  // the backend's last word on the link was "connected"
    };

    bool newerTakesPart(const Link& link, void* record) const;

    std::map<std::string, Link> links_;
    std::uint64_t nextAge_ = 0;
};

}  // namespace kuldar
