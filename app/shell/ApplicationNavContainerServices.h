#pragma once

#include "app/shell/navigation/LeastNavContainerServices.h"

namespace kuldar {

// The main navigation container's services with robot management's part: the connected robot
// and its battery come from the robot manager.
class ApplicationNavContainerServices : public LeastNavContainerServices {
public:
    bool isRobotConnected() const override;
    QString robotName() const override;
    void getBatteryInfo() override;
    void enableRobotBatteryPolling(bool enable) override;
};

}  // namespace kuldar
