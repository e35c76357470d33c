#pragma once

#include "link/toy/Toy.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kuldar {

// The robots a bridge owns, by the handles the host holds. A handle is an opaque number that no
// robot of the process ever gets again, so a handle kept after its robot went (destroyed, or
// taken down with its core) names nothing and cannot reach a later robot.
//
// The host's threads look robots up while the main queue works with them, so every robot is
// shared: whoever holds one keeps it alive. A robot is destroyed on the main queue, where its
// link lives: when its last holder is not the main queue's task that destroys it (or the core
// stopping, which destroys on its caller's thread), the destruction is posted there.
class ToyRegistry {
public:
    using Entry = std::pair<void*, std::shared_ptr<Toy>>;

    // A robot whose destruction follows the rule above.
    static std::shared_ptr<Toy> makeToy();
    // A handle that no robot has had.
    static void* newHandle();

    // While one lives, robots whose last holder lets go on this thread are destroyed at once.
    class DestroyHere {
    public:
        DestroyHere();
        ~DestroyHere();
        DestroyHere(const DestroyHere&) = delete;
        DestroyHere& operator=(const DestroyHere&) = delete;

    private:
        bool previous_;
    };

    void add(void* handle, std::shared_ptr<Toy> toy);
    // The live robot of the handle, or null.
    std::shared_ptr<Toy> find(void* handle) const;
    bool owns(void* handle) const { return find(handle) != nullptr; }
    // The first live robot, in creation order, whose link has this platform handle.
    std::shared_ptr<Toy> findByPeripheral(void* platformPeripheral) const;
    // The live robots in creation order.
    std::vector<Entry> live() const;

    // Moves the robot out of the live ones; it waits for its destruction on the main queue.
    // false when the handle names no live robot.
    bool retire(void* handle);
    // The retired robot of the handle, taken out, or null when it has gone already.
    std::shared_ptr<Toy> takeRetired(void* handle);
    // Every robot, taken out: the live ones newest first, then the retired ones.
    std::vector<Entry> takeAll();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> live_;
    std::vector<Entry> retired_;
};

}  // namespace kuldar
