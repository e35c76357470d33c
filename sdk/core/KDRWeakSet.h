#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

// The toy layer's weak listener set: it never keeps a member alive, and a member that has gone is
// simply no longer visited. Members may be added and removed on one thread while another visits
// them: a visit walks the members as they stood when it began, so a member removed meanwhile may
// still be visited once, but only while it is alive.
template <class T>
class KDRWeakSet {
public:
    using Members = std::vector<std::weak_ptr<T>>;

    // A member added twice is kept once; null is ignored.
    void add(const std::shared_ptr<T>& member)
    {
        if (!member) {
            return;
        }
        change([&](Members& members) {
            if (std::none_of(members.begin(), members.end(),
                             [&](const auto& kept) { return sameObject(kept, member); })) {
                members.push_back(member);
            }
        });
    }

    // Also takes a member that is being destroyed (a weak reference to it has already expired).
    void remove(const std::weak_ptr<T>& member)
    {
        change([&](Members& members) {
            std::erase_if(members, [&](const auto& kept) { return sameObject(kept, member); });
        });
    }

    void removeAll()
    {
        change([](Members& members) { members.clear(); });
    }

    // True when no member is alive.
    bool empty() const
    {
        const auto members = snapshot();
        return std::all_of(members->begin(), members->end(), [](const auto& kept) { return kept.expired(); });
    }

    // Calls the visitor with each living member, in the order they were added. Allocates nothing.
    template <class Visitor>
    void forEach(Visitor&& visitor) const
    {
        const auto members = snapshot();
        for (const auto& kept : *members) {
            if (const std::shared_ptr<T> member = kept.lock()) {
                visitor(member);
            }
        }
    }

private:
    static bool sameObject(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
    {
        return !a.owner_before(b) && !b.owner_before(a);
    }

    std::shared_ptr<const Members> snapshot() const
    {
        std::lock_guard lock(mutex_);
        return members_;
    }

    // Copy on write, so that a visit in progress keeps the members it started with. Members that
    // have gone are dropped on the way.
    template <class Change>
    void change(Change&& changeMembers)
    {
        std::lock_guard lock(mutex_);
        auto members = std::make_shared<Members>(*members_);
        std::erase_if(*members, [](const auto& kept) { return kept.expired(); });
        changeMembers(*members);
        members_ = std::move(members);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const Members> members_ = std::make_shared<const Members>();
};
