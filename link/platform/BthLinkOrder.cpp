/*
 * Moves records through three lists per identifier: a connect request puts a record in `waiting`,
 * a "connected" moves it to `holders`, and a disconnect that takes effect on the link moves it to
 * an entry of `disconnects`, which the backend's answer removes. Ages decide which record is the
 * newest and may end the link. An entry in `links_` appears with the first request for its
 * identifier and stays until `clear`.
 */
#include "link/platform/BthLinkOrder.h"

#include <algorithm>
#include <utility>

namespace kuldar {

namespace {

bool removeFrom(std::vector<void*>& records, void* record)
{
    const auto found = std::find(records.begin(), records.end(), record);
    if (found == records.end()) return false;
    records.erase(found);
    return true;
}

bool contains(const std::vector<void*>& records, void* record)
{
    return std::find(records.begin(), records.end(), record) != records.end();
}

}  // namespace

void BthLinkOrder::connectRequested(const std::string& identifier, void* record)
{
    Link& link = links_[identifier];
    // A record that asks again keeps its first age and does not become newer; the counter moves on
    // regardless, which just leaves a gap.
    link.age.try_emplace(record, nextAge_++);
    if (!contains(link.waiting, record)) link.waiting.push_back(record);
    link.connectSinceDisconnect = true;
}

BthLinkOrder::Disconnect BthLinkOrder::disconnectRequested(const std::string& identifier, void* record)
{
    Link& link = links_[identifier];
    const bool asked = std::any_of(link.disconnects.begin(), link.disconnects.end(),
                                   [record](const std::vector<void*>& ended) { return contains(ended, record); });
    if (asked) return Disconnect::answered;
    const bool waited = removeFrom(link.waiting, record);
    const bool held = contains(link.holders, record);
    // With A (age 0) holding and B (age 1) waiting, A's request gives `ownPart` and B keeps its
    // place, whereas B's request gives `backend` and ends A's part too.
    if ((!waited && !held) || newerTakesPart(link, record)) {
        removeFrom(link.holders, record);
        return Disconnect::ownPart;
    }
    // The newest part: the link ends, and with it the part of every older record holding it.
    std::vector<void*> ended = std::exchange(link.holders, {});
    // A record that was still waiting is not among the holders, so it is added here to be ended by
    // the same answer.
    if (!held) ended.push_back(record);
    if (!link.disconnects.empty() && !link.connectSinceDisconnect) {
        // The backend is ending the link already and will say so once.
        link.disconnects.back().insert(link.disconnects.back().end(), ended.begin(), ended.end());
        return Disconnect::answered;
    }
    link.disconnects.push_back(std::move(ended));
    link.connectSinceDisconnect = false;
    return Disconnect::backend;
}

std::vector<void*> BthLinkOrder::connectAnswered(const std::string& identifier, bool connected)
{
    const auto found = links_.find(identifier);
    if (found == links_.end()) return {};
    Link& link = found->second;
    std::vector<void*> answered = std::exchange(link.waiting, {});
    // A failed connect says nothing against a link that is already up, so it leaves the flag as it
    // was.
    link.up = connected || link.up;
    if (connected) {
        for (void* record : answered) {
            if (!contains(link.holders, record)) link.holders.push_back(record);
        }
    }
    return answered;
}

std::vector<void*> BthLinkOrder::disconnected(const std::string& identifier, bool& expected)
{
    const auto found = links_.find(identifier);
    expected = false;
    if (found == links_.end()) return {};
    Link& link = found->second;
    // Clearing the flag is what exposes a repeat: after a loss, a second "disconnected" finds it
    // false, counts as expected and ends no record's part.
    const bool wasUp = std::exchange(link.up, false);
    if (!link.disconnects.empty()) {
        expected = true;
        std::vector<void*> ended = std::move(link.disconnects.front());
        link.disconnects.pop_front();
        return ended;
    }
    expected = !wasUp;
    return wasUp ? std::exchange(link.holders, {}) : std::vector<void*>{};
}

void* BthLinkOrder::holder(const std::string& identifier) const
{
    const auto found = links_.find(identifier);
    if (found == links_.end() || found->second.holders.empty()) return nullptr;
    const Link& link = found->second;
    // `at` throws for a record without an age; this holds because `connectRequested` sets the age
    // before listing a record, and `forget` removes both together.
    return *std::max_element(link.holders.begin(), link.holders.end(),
                             [&link](void* a, void* b) { return link.age.at(a) < link.age.at(b); });
}

// A disconnect on its way keeps its place without the record, so that its answer still finds it.
void BthLinkOrder::forget(void* record)
{
    for (auto& [identifier, link] : links_) {
        link.age.erase(record);
        removeFrom(link.waiting, record);
        removeFrom(link.holders, record);
        for (std::vector<void*>& ended : link.disconnects) removeFrom(ended, record);
    }
}

void BthLinkOrder::clear() { links_.clear(); }

// The record must have an age, which is why the caller first checks that it waited for or held the
// link.
bool BthLinkOrder::newerTakesPart(const Link& link, void* record) const
{
    const std::uint64_t age = link.age.at(record);
    const auto newer = [&link, age](void* other) { return link.age.at(other) > age; };
    return std::any_of(link.waiting.begin(), link.waiting.end(), newer) ||
           std::any_of(link.holders.begin(), link.holders.end(), newer);
}

}  // namespace kuldar
