#include "app/shell/ApplicationNavContainerServices.h"

#include "app/content/filters/FilterManager.h"
#include "app/robot/RobotManager.h"

namespace kuldar {

bool ApplicationNavContainerServices::isRobotConnected() const { return RobotManager::sharedInstance().isRobotConnected(); }

QString ApplicationNavContainerServices::robotName() const {
    return isRobotConnected() ? RobotManager::sharedInstance().robotName() : QString();
}

// The manager asks a ready robot; its answer comes as the battery notification.
void ApplicationNavContainerServices::getBatteryInfo() { RobotManager::sharedInstance().updateRobotBattery(); }

void ApplicationNavContainerServices::enableRobotBatteryPolling(bool enable) {
    RobotManager::sharedInstance().enableRobotBatteryPolling(enable);
}

void ApplicationNavContainerServices::setFilterOptionsInitializationState(int state) {
    FilterManager::sharedInstance().setFilterOptionsInitializationState(state);
}

// Nothing waits for the catalogues: a failed load leaves the flag at 0 for the next caller.
void ApplicationNavContainerServices::initializeFilterOptionsFromServer() { FilterManager::sharedInstance().initializeFilterOptionsFromServer(); }

}  // namespace kuldar
