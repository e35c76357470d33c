#pragma once

#include "app/shell/navigation/DefaultNavContainerServices.h"

namespace kuldar {

// The main navigation container's services with robot management's part (the connected robot
// and its battery come from the robot manager) and the filter catalogues, loaded again after the
// server environment changes.
class ApplicationNavContainerServices : public DefaultNavContainerServices {
public:
    bool isRobotConnected() const override;
    QString robotName() const override;
    void getBatteryInfo() override;
    void enableRobotBatteryPolling(bool enable) override;
    void setFilterOptionsInitializationState(int state) override;
    void initializeFilterOptionsFromServer() override;
};

}  // namespace kuldar
