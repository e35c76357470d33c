#pragma once

#include <memory>

class KDRFirmwareMessageReceived;

namespace kuldar {

class RobotManager;

// The robot manager's ear on a firmware update job: it passes the job's reports on to the
// manager's firmwareUpdater... handlers. The manager makes one for each update and drops it when
// the update ends, so that reports of an earlier job (the job holds it weakly) reach nobody.
std::shared_ptr<KDRFirmwareMessageReceived> makeRobotFirmwareListener(RobotManager& manager);

}  // namespace kuldar
