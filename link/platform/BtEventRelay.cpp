/*
 * Turns each backend report into a task on queue_ that calls the matching handler of the platform.
 * The arguments are captured by value because the backend's references need only last for the
 * call, while the task runs later. The platform and the queue are held by reference and must
 * outlive the relay.
 */
#include "link/platform/BtEventRelay.h"

#include "link/platform/BtPlatform.h"
#include "link/platform/PlatformQueue.h"

namespace kuldar {

void BtEventRelay::accessoryConnected(const ClassicAccessory& accessory) {
    queue_.post([this, accessory] { platform_.handleAccessoryConnected(accessory); });
}

void BtEventRelay::accessoryDisconnected(const std::string& address) {
    queue_.post([this, address] { platform_.handleAccessoryDisconnected(address); });
}

void BtEventRelay::sessionOpened(SessionId session) {
    queue_.post([this, session] { platform_.handleSessionOpened(session); });
}

void BtEventRelay::bytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes) {
    queue_.post([this, session, bytes] { platform_.handleBytesReceived(session, bytes); });
}

void BtEventRelay::spaceAvailable(SessionId session) {
    queue_.post([this, session] { platform_.handleSpaceAvailable(session); });
}

void BtEventRelay::sessionEnded(SessionId session, bool error) {
    queue_.post([this, session, error] { platform_.handleSessionEnded(session, error); });
}

}  // namespace kuldar
