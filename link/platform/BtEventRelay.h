#pragma once

#include "link/platform/ClassicBackendEvents.h"

namespace kuldar {

class BtPlatform;
class PlatformQueue;

// Takes a classic backend's reports on whatever thread they come and hands them to the platform
// on the main queue.
class BtEventRelay : public ClassicBackendEvents {
public:
    BtEventRelay(BtPlatform& platform, PlatformQueue& queue) : platform_(platform), queue_(queue) {}

    void accessoryConnected(const ClassicAccessory& accessory) override;
    void accessoryDisconnected(const std::string& address) override;
    void sessionOpened(SessionId session) override;
    void bytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes) override;
    void spaceAvailable(SessionId session) override;
    void sessionEnded(SessionId session, bool error) override;

private:
    BtPlatform& platform_;
    PlatformQueue& queue_;
};

}  // namespace kuldar
