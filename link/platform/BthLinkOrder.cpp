#include "link/platform/BthLinkOrder.h"

#include <algorithm>

namespace kuldar {

void BthLinkOrder::connectRequested(const std::string& identifier, void* record)
{
    links_[identifier].connects.push_back(record);
}

bool BthLinkOrder::disconnectRequested(const std::string& identifier, void* record)
{
    Link& link = links_[identifier];
    const auto waiting = std::find(link.connects.begin(), link.connects.end(), record);
    const bool newerWaits = !link.connects.empty() && link.connects.back() != record;
    if (newerWaits || (link.holder != record && waiting == link.connects.end())) {
        if (waiting != link.connects.end()) *waiting = nullptr;
        return false;
    }
    link.disconnects.push_back(record);
    return true;
}

BthLinkOrder::Owner BthLinkOrder::takeConnectAnswer(const std::string& identifier, bool connected, void* newest,
                                                    const IsHeld& isHeld)
{
    Link& link = links_[identifier];
    const Owner owner = takeOldest(link.connects, newest, isHeld);
    if (owner.record && connected) link.holder = owner.record;
    return owner;
}

BthLinkOrder::Owner BthLinkOrder::takeDisconnect(const std::string& identifier, void* newest, const IsHeld& isHeld)
{
    Link& link = links_[identifier];
    void* fallback = link.holder && isHeld(link.holder) ? link.holder : newest;
    const Owner owner = takeOldest(link.disconnects, fallback, isHeld);
    if (owner.record == link.holder || !owner.record) link.holder = nullptr;
    return owner;
}

BthLinkOrder::Owner BthLinkOrder::takeOldest(std::deque<void*>& waiting, void* fallback, const IsHeld& isHeld)
{
    if (waiting.empty()) return {fallback && isHeld(fallback) ? fallback : nullptr, false};
    void* record = waiting.front();
    waiting.pop_front();
    if (!record) return {nullptr, true};
    return {isHeld(record) ? record : nullptr, false};
}

void BthLinkOrder::forget(void* record)
{
    for (auto& [identifier, link] : links_) {
        std::replace(link.connects.begin(), link.connects.end(), record, static_cast<void*>(nullptr));
        std::replace(link.disconnects.begin(), link.disconnects.end(), record, static_cast<void*>(nullptr));
        if (link.holder == record) link.holder = nullptr;
    }
}

void* BthLinkOrder::holder(const std::string& identifier) const
{
    const auto found = links_.find(identifier);
    return found == links_.end() ? nullptr : found->second.holder;
}

void BthLinkOrder::clear() { links_.clear(); }

}  // namespace kuldar
