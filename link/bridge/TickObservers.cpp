/*
 * Keeps a process-wide list of callbacks that tickObservers() runs in registration order.
 * Functions are called outside the list's lock, on shared copies of the entries, so an observer
 * may add or remove observers, itself included. An entry leaves through removeTickObservers(),
 * which then tells it so with kTickObserverRemoved.
 */
#include "link/bridge/TickObservers.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace kuldar {

struct TickObserver {
    TickObserverFunction function;
    void* context;
};

namespace {

struct ObserverList {
    std::mutex mutex;
    std::vector<std::shared_ptr<TickObserver>> entries;
};

ObserverList& list()
{
    static ObserverList observers;
    return observers;
}

bool matches(const TickObserver& entry, TickObserverFunction function, const TickObserver* wanted)
{
    // Null acts as a wildcard, so two nulls match the whole list.
    return (function == nullptr || entry.function == function) && (wanted == nullptr || &entry == wanted);
}

}  // namespace

TickObserver* addTickObserver(TickObserverFunction function, void* context)
{
    if (function == nullptr) return nullptr;
    auto entry = std::make_shared<TickObserver>(TickObserver{function, context});
    ObserverList& observers = list();
    std::lock_guard lock(observers.mutex);
    observers.entries.push_back(entry);
    return entry.get();
}

int32_t removeTickObservers(TickObserverFunction function, TickObserver* entry)
{
    std::vector<std::shared_ptr<TickObserver>> removed;
    {
        ObserverList& observers = list();
        std::lock_guard lock(observers.mutex);
        auto& entries = observers.entries;
        // Keeps the remaining observers in order and the removed ones intact at the tail, since
        // they still have to be called below.
        const auto kept = std::stable_partition(entries.begin(), entries.end(), [&](const auto& candidate) {
            return !matches(*candidate, function, entry);
        });
        removed.assign(kept, entries.end());
        entries.erase(kept, entries.end());
    }
    // Only the call that took an entry out of the list notifies it, so concurrent removals do not
    // tell it twice.
    for (const auto& gone : removed) gone->function(gone.get(), gone->context, kTickObserverRemoved);
    return -1;
}

void tickObservers()
{
    std::vector<std::shared_ptr<TickObserver>> due;
    {
        ObserverList& observers = list();
        std::lock_guard lock(observers.mutex);
        const std::size_t count = std::min(observers.entries.size(), kTickObserversPerTick);
        // The snapshot keeps entries alive through the loop. An observer removed by an earlier one
        // in the same tick is still called, so it must tolerate a late tick.
        due.assign(observers.entries.begin(), observers.entries.begin() + static_cast<std::ptrdiff_t>(count));
    }
    for (const auto& entry : due) {
        // A negative result is how an observer asks to be removed.
        if (entry->function(entry.get(), entry->context, kTickObserverTick) < 0) {
            removeTickObservers(entry->function, entry.get());
        }
    }
}

std::size_t tickObserverCount()
{
    ObserverList& observers = list();
    std::lock_guard lock(observers.mutex);
    return observers.entries.size();
}

}  // namespace kuldar
