#pragma once

#include "link/init/CharacteristicRole.h"

#include <cstdint>
#include <vector>

namespace kuldar {

// The radio link a simulated robot is reached through while it is connected: the backend's side.
class SimRobotPort {
public:
    virtual ~SimRobotPort() = default;
    // One whole answer or message frame; the port cuts it into radio-sized pieces.
    virtual void sendApi(const std::vector<uint8_t>& frame) = 0;
    // A value notified on the characteristic of that role, if the application listens to it.
    // Classic links have no characteristics: nothing to notify.
    virtual void notify(CharacteristicRole, const std::vector<uint8_t>&) {}
    // The robot ends the link (it restarts, or a test drops it); the port reports the loss and
    // calls SimRobot::linkDown.
    virtual void dropLink() = 0;
};

}  // namespace kuldar
