#pragma once

#include <memory>
#include <mutex>
#include <vector>

// What every weak listener set does, whatever its members' type: members are kept as weak
// references to their objects, so the adding, removing and copying is compiled once here rather
// than once per listener type.
class KDRWeakSetBase {
public:
    void removeAll();

    // True when no member is alive.
    bool empty() const;

protected:
    using Members = std::vector<std::weak_ptr<void>>;

    // A member added twice is kept once; null is ignored.
    void addMember(const std::shared_ptr<void>& member);
    // Also takes a member that is being destroyed (a weak reference to it has already expired).
    void removeMember(const std::weak_ptr<void>& member);
    std::shared_ptr<const Members> snapshot() const;

private:
    template <class Change>
    void change(Change&& changeMembers);

    mutable std::mutex mutex_;
    std::shared_ptr<const Members> members_ = std::make_shared<const Members>();
};

// The toy layer's weak listener set: it never keeps a member alive, and a member that has gone is
// simply no longer visited. Members may be added and removed on one thread while another visits
// them: a visit walks the members as they stood when it began, so a member removed meanwhile may
// still be visited once, but only while it is alive.
template <class T>
class KDRWeakSet : public KDRWeakSetBase {
public:
    void add(const std::shared_ptr<T>& member) { addMember(member); }
    void remove(const std::weak_ptr<T>& member) { removeMember(member); }

    // Calls the visitor with each living member, in the order they were added. Allocates nothing.
    template <class Visitor>
    void forEach(Visitor&& visitor) const
    {
        const auto members = snapshot();
        for (const auto& kept : *members) {
            if (const std::shared_ptr<void> member = kept.lock()) {
                // Every member was added as a T, so its address is that of a T.
                visitor(std::static_pointer_cast<T>(member));
            }
        }
    }
};
