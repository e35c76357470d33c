#pragma once

// Functions called on every tick of the platform heartbeat (the main queue). Observers may be
// added and removed on any thread; ticks are delivered from a copy taken under the list's lock
// and never under it.
#include <cstddef>
#include <cstdint>

namespace kuldar {

struct TickObserver;

inline constexpr int32_t kTickObserverTick = 1;
inline constexpr int32_t kTickObserverRemoved = 2;

// Called as (entry, context, kTickObserverTick) on ticks and (entry, context,
// kTickObserverRemoved) when removed. A negative result on a tick removes the entry.
using TickObserverFunction = int32_t (*)(TickObserver* entry, void* context, int32_t operation);

// At most this many observers get each tick, the earliest added first.
inline constexpr std::size_t kTickObserversPerTick = 16;

TickObserver* addTickObserver(TickObserverFunction function, void* context);

// Removes every entry that matches both the function and the entry (null matches any), telling
// each first. Returns -1.
int32_t removeTickObservers(TickObserverFunction function, TickObserver* entry);

// One heartbeat tick.
void tickObservers();

std::size_t tickObserverCount();

}  // namespace kuldar
