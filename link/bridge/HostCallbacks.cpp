/*
 * Stores the host's function pointers and calls them when the bridge has something to deliver. The
 * Mesk slot is only read out here and called by the bridge, while responses and failures are
 * delivered from this class, in the order the callbacks were added.
 */
#include "link/bridge/HostCallbacks.h"

#include <algorithm>

namespace kuldar {

namespace {

// Takes out the earliest match only: removing A from A, B, A leaves B, A. A callback that is not
// in the list changes nothing. The caller must hold the mutex.
template <typename Callback>
void removeFirst(std::vector<Callback>& callbacks, Callback callback)
{
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

}  // namespace

void HostCallbacks::setMesk(KCB_MeskCallback callback)
{
    std::lock_guard lock(mutex_);
    mesk_ = callback;
}

KCB_MeskCallback HostCallbacks::mesk() const
{
    std::lock_guard lock(mutex_);
    return mesk_;
}

void HostCallbacks::addApiResponse(KCB_ApiResponseCallback callback)
{
    std::lock_guard lock(mutex_);
    apiResponseCallbacks_.push_back(callback);
}

void HostCallbacks::removeApiResponse(KCB_ApiResponseCallback callback)
{
    std::lock_guard lock(mutex_);
    removeFirst(apiResponseCallbacks_, callback);
}

void HostCallbacks::addCommandFailed(KCB_CommandFailedCallback callback)
{
    std::lock_guard lock(mutex_);
    commandFailedCallbacks_.push_back(callback);
}

void HostCallbacks::removeCommandFailed(KCB_CommandFailedCallback callback)
{
    std::lock_guard lock(mutex_);
    removeFirst(commandFailedCallbacks_, callback);
}

void HostCallbacks::deliverApiResponse(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data,
                                       uint32_t length, uint8_t sourceId) const
{
    std::vector<KCB_ApiResponseCallback> callbacks;
    {
        std::lock_guard lock(mutex_);
        // The copy also keeps the loop's iterators valid when a callback changes the list.
        callbacks = apiResponseCallbacks_;
    }
    for (const KCB_ApiResponseCallback callback : callbacks) {
        // Adding does not refuse null, so null entries are skipped here.
        if (callback != nullptr) callback(toy, deviceId, commandId, data, length, sourceId);
    }
}

void HostCallbacks::deliverCommandFailed(void* toy, uint8_t deviceId, uint8_t commandId, uint8_t responseCode,
                                         uint8_t sourceId) const
{
    std::vector<KCB_CommandFailedCallback> callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = commandFailedCallbacks_;
    }
    for (const KCB_CommandFailedCallback callback : callbacks) {
        if (callback != nullptr) callback(toy, deviceId, commandId, responseCode, sourceId);
    }
}

void HostCallbacks::clear()
{
    // One lock covers all three, so no reader sees them partly cleared. A delivery that has
    // already taken its copy still runs to the end.
    std::lock_guard lock(mutex_);
    mesk_ = nullptr;
    apiResponseCallbacks_.clear();
    commandFailedCallbacks_.clear();
}

}  // namespace kuldar
