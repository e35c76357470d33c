#pragma once

#include "link/bridge/KCB.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace kuldar {

// The host's callbacks of one bridge: the Mesk callback slot and the lists of response and
// failure callbacks, under the bridge's mutex. Deliveries call a copy taken under the mutex with
// the mutex released, so a callback may add or remove callbacks, or call the core, as it runs;
// a callback removed during a delivery is still called for that delivery.
class HostCallbacks {
public:
    void setMesk(KCB_MeskCallback callback);
    KCB_MeskCallback mesk() const;

    void addApiResponse(KCB_ApiResponseCallback callback);
    void removeApiResponse(KCB_ApiResponseCallback callback);
    void addCommandFailed(KCB_CommandFailedCallback callback);
    void removeCommandFailed(KCB_CommandFailedCallback callback);

    void deliverApiResponse(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data, uint32_t length,
                            uint8_t sourceId) const;
    void deliverCommandFailed(void* toy, uint8_t deviceId, uint8_t commandId, uint8_t responseCode,
                              uint8_t sourceId) const;

    // Forgets every callback.
    void clear();

private:
    mutable std::mutex mutex_;
    KCB_MeskCallback mesk_ = nullptr;
    std::vector<KCB_ApiResponseCallback> apiResponseCallbacks_;
    std::vector<KCB_CommandFailedCallback> commandFailedCallbacks_;
};

}  // namespace kuldar
