/*
 * Keeps weak references in an immutable list that is replaced on every change. Adding, removing
 * and clearing go through one routine that edits a copy under the mutex, while readers take the
 * current list and work on it unlocked.
 */
#include "sdk/core/KDRWeakSet.h"

#include <algorithm>
#include <utility>

namespace {

bool sameObject(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b)
{
    // Compares ownership rather than addresses, which still works once the object has expired.
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void KDRWeakSetBase::addMember(const std::shared_ptr<void>& member)
{
    if (!member) {
        return;
    }
    change([&](Members& members) {
        // A member already present keeps its place in the visiting order.
        if (std::none_of(members.begin(), members.end(), [&](const auto& kept) { return sameObject(kept, member); })) {
            members.push_back(member);
        }
    });
}

void KDRWeakSetBase::removeMember(const std::weak_ptr<void>& member)
{
    change([&](Members& members) {
        std::erase_if(members, [&](const auto& kept) { return sameObject(kept, member); });
    });
}

void KDRWeakSetBase::removeAll()
{
    change([](Members& members) { members.clear(); });
}

bool KDRWeakSetBase::empty() const
{
    const auto members = snapshot();
    return std::all_of(members->begin(), members->end(), [](const auto& kept) { return kept.expired(); });
}

std::shared_ptr<const KDRWeakSetBase::Members> KDRWeakSetBase::snapshot() const
{
    std::lock_guard lock(mutex_);
    return members_;
}

// Copy on write, so that a visit in progress keeps the members it started with. Members that
// have gone are dropped on the way.
template <class Change>
void KDRWeakSetBase::change(Change&& changeMembers)
{
    // Held from copy to replacement, so that two simultaneous changes cannot lose one another. The
    // passed function runs under this lock and must not call back into the set.
    std::lock_guard lock(mutex_);
    auto members = std::make_shared<Members>(*members_);
    std::erase_if(*members, [](const auto& kept) { return kept.expired(); });
    changeMembers(*members);
    members_ = std::move(members);
}
