#pragma once

#include "app/shell/navigation/NavContainerServices.h"

namespace kuldar {

// The container's services as far as this layer reaches: the account manager's sign-out, the
// configuration manager and the content service client. No robot is ever connected here (the
// application's own services ask robot management), no class name is known at this layer, and
// nothing is reloaded (the application's own services reload the content filters).
class DefaultNavContainerServices : public NavContainerServices {
public:
    bool isRobotConnected() const override { return false; }
    QString robotName() const override { return {}; }
    void getBatteryInfo() override {}
    void enableRobotBatteryPolling(bool) override {}

    std::optional<QString> currentClassName() const override;
    QFuture<void> logout() override;
    QFuture<void> logoutByTokenExpired() override;

    void updateWithActiveConfig(const QString& configName) override;
    void downloadConfig() override;
    void setFilterOptionsInitializationState(int) override {}
    void initializeFilterOptionsFromServer() override {}
    void setupRequestManager() override;
};

}  // namespace kuldar
