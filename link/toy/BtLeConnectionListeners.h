#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace kuldar {

// One listener list of the Bluetooth LE link: pointers, not owned, in registration order. The
// same listener may be registered more than once.
//
// Listeners come and go from inside a delivery: an initialisation step that is done removes
// itself, and the engine it reports to may then destroy other steps. A delivery therefore works
// on a copy of the list (taken under the lock, called outside it), so that additions wait for
// the next delivery, and calls an entry only while it is still registered, because a removed
// listener may already be gone.
template <typename Listener>
class BtLeConnectionListeners {
public:
    void add(Listener* listener)
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({listener, ++lastId_});
    }

    // Takes out the first entry of that listener; false when there is none.
    bool remove(Listener* listener)
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [listener](const Entry& e) { return e.listener == listener; });
        if (found == entries_.end()) return false;
        entries_.erase(found);
        return true;
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    bool empty() const { return size() == 0; }

    // Calls call(listener) for every entry of the list as it is now.
    template <typename Call>
    void forEach(Call call) const
    {
        std::vector<Entry> copy;
        {
            std::lock_guard lock(mutex_);
            copy = entries_;
        }
        for (const Entry& entry : copy) {
            if (isRegistered(entry.id)) call(*entry.listener);
        }
    }

private:
    struct Entry {
        Listener* listener;
        uint64_t id;  // tells a re-registration at the same address from the entry that was removed
    };

    bool isRegistered(uint64_t id) const
    {
        std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace kuldar
