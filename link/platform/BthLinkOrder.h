#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace kuldar {

// Which peripheral record each of the backend's link reports belongs to. The backend keeps one
// link per identifier and reports on it by identifier only, while the core may hold several
// records of one identifier as it reconnects (the old one on its way out, the new one on its way
// in). The backend answers the requests of one identifier in the order they were made, so each
// answer goes to the record whose request is the oldest unanswered one of its kind; a loss of the
// link that nobody asked for goes to the record that holds the link.
//
// Not locked itself: the platform's lock guards it.
class BthLinkOrder {
public:
    // A record that is no longer held gets no answer.
    using IsHeld = std::function<bool(void*)>;

    // Whom an answer of the backend belongs to.
    struct Owner {
        void* record = nullptr;  // null: a record that has gone, or none at all
        bool silent = false;     // the answer to a request its record has taken back: tell no one
    };

    void connectRequested(const std::string& identifier, void* record);
    // True when the backend is to end the link: the record holds it, or comes to hold it through
    // its connect still unanswered. A record that a newer one has taken the link from (or will
    // take it from) ends only its own part, and the backend is left alone; the answer to its
    // unanswered connect then goes to no one.
    bool disconnectRequested(const std::string& identifier, void* record);

    // The record a "connected" or "connect failed" answers: the oldest waiting, else the newest
    // the caller names. With `connected` it now holds the link.
    Owner takeConnectAnswer(const std::string& identifier, bool connected, void* newest, const IsHeld& isHeld);
    // The record a "disconnected" belongs to: the oldest that asked for it, else the holder, else
    // the newest the caller names. It no longer holds the link.
    Owner takeDisconnect(const std::string& identifier, void* newest, const IsHeld& isHeld);

    // The record that holds the identifier's link, or null.
    void* holder(const std::string& identifier) const;

    // A record that has gone: answers to its requests go to no one.
    void forget(void* record);
    void clear();

private:
    struct Link {
        std::deque<void*> connects;
        std::deque<void*> disconnects;
        void* holder = nullptr;
    };

    // A taken-back request waits as a null entry, so that its answer still finds its place.
    static Owner takeOldest(std::deque<void*>& waiting, void* fallback, const IsHeld& isHeld);

    std::map<std::string, Link> links_;
};

}  // namespace kuldar
