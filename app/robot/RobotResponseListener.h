#pragma once

#include <memory>

namespace kuldar {

class KuldarQuevToyListener;
class RobotManager;

// The robot manager's ear on the connected robot: registered with the robot wrapper, it hears the
// answers and notices connecting, validation, queries, battery and the commands of screens wait
// for, and passes their fields on to the manager. It holds the manager by reference: the manager
// owns it.
std::shared_ptr<KuldarQuevToyListener> makeRobotResponseListener(RobotManager& manager);

}  // namespace kuldar
