#pragma once

#include <QFuture>
#include <QString>

#include <optional>

namespace kuldar {

// What the main navigation container asks of robot management, the accounts and the services a
// change of server environment resets, beyond the main screens' common services
// (MainScreenServices). The application installs one at start; tests install their own. Main
// thread only.
class NavContainerServices {
public:
    virtual ~NavContainerServices() = default;

    static NavContainerServices& shared();
    // Not owned; null puts the least one back.
    static void install(NavContainerServices* services);

    // The connected robot: whether there is one, its name (empty without one), a battery report
    // on request (it arrives as RobotManagerRobotBatteryUpdateNotification) and the regular
    // battery queries.
    virtual bool isRobotConnected() const = 0;
    virtual QString robotName() const = 0;
    virtual void getBatteryInfo() = 0;
    virtual void enableRobotBatteryPolling(bool enable) = 0;

    // The class of a learner signed in by class code.
    virtual std::optional<QString> currentClassName() const = 0;
    virtual QFuture<void> logout() = 0;
    // The sign-out after the service refused the stored sign-in.
    virtual QFuture<void> logoutByTokenExpired() = 0;

    // A new server environment: its built-in configuration becomes active, its cloud
    // configuration is fetched (not awaited), the content filters are loaded again from it and
    // the content service's HTTP client is rebuilt for it.
    virtual void updateWithActiveConfig(const QString& configName) = 0;
    virtual void downloadConfig() = 0;
    // 0 not initialised, 1 loading, 2 done.
    virtual void setFilterOptionsInitializationState(int state) = 0;
    virtual void initializeFilterOptionsFromServer() = 0;
    virtual void setupRequestManager() = 0;
};

}  // namespace kuldar
