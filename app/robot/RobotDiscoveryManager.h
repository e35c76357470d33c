#pragma once

#include "app/robot/RobotDiscovery.h"
#include "link/platform/MainQueueTimer.h"
#include "sdk/toybox/KDRToyFilter.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class KDRDiscoveryInfo;
class KDRToy;
class KDRToyBox;
struct KDRError;

namespace kuldar {

class AccountManager;
class BluetoothCentral;
class KuldarQuevToy;

// The application's one front end to the toy box: it looks for robots of one model, connects one
// by name under a 10 s timer, puts the robot away again, and reports the adapter's state. It
// wraps each robot that becomes ready in a KuldarQuevToy (the only place a wrapper is made) and
// reports to its one delegate, the robot manager, and to screens through RobotFoundNotification,
// RobotConnectionFailedNotification and BluetoothStateChangedNotification.
//
// Discovery and connections start only from idle.
//
// Main thread only: the toy box and the central report on the main queue.
class RobotDiscoveryManager : public RobotDiscovery {
public:
    enum State : unsigned {
        StateIdle = 0,
        StateScanning = 1,     // looking for Bluetooth LE robots of robotType()
        StateConnecting = 2,   // a connection by name, or the classic ball robot's discovery
        StateConnected = 3,    // a robot was wrapped and reported
        StatePuttingAway = 4,
    };

    // The user-info key under which RobotFoundNotification carries its RobotDiscoveryInfo.
    static inline const QString discoveryInfoKey = QStringLiteral("RobotDiscoveryInfo");
    static constexpr std::chrono::seconds connectionTimeout{10};

    // The one discovery manager, over the process's toy box, the link's adapter and the account
    // manager; made on first use and kept for the process. The main queue must be installed.
    static RobotDiscoveryManager& sharedInstance();

    // Listens to the toy box and the central from now on; none of them is owned.
    RobotDiscoveryManager(KDRToyBox& toyBox, BluetoothCentral& central, AccountManager& accounts);
    ~RobotDiscoveryManager() override;
    RobotDiscoveryManager(const RobotDiscoveryManager&) = delete;
    RobotDiscoveryManager& operator=(const RobotDiscoveryManager&) = delete;

    void setDelegate(RobotDiscoveryManagerDelegate* delegate) override { delegate_ = delegate; }
    RobotDiscoveryManagerDelegate* delegate() const { return delegate_; }

    // Only from idle, and only for a model of the table (never 0): the toy box looks for the
    // model's advertising-name prefix. The classic ball robot (1) is connected as soon as it is
    // found, so its discovery counts as connecting.
    void startDiscoveryWithType(int robotType) override;
    // Stops the toy box's scan while scanning or for the classic ball robot; always idle after.
    void stopDiscovery() override;
    // Only from idle: readies the robot of that name; the delegate hears willConnect first. The
    // attempt fails when nothing is heard of it within 10 s.
    void connectToRobotWithName(const QString& name) override;
    // Puts the robot of that name away and reports its connection failed.
    void connectionTimedOutWithName(const QString& name) override;
    // At once; or the classic ball robot in its resting light and at once; or any other robot is
    // sent to sleep, and the robot manager disconnects it at once when it reports that it slept.
    void disconnect(bool immediately) override;
    void putAwayRobot();

    bool isBluetoothEnabled() const override;
    bool supportsBLE() const override;
    bool isBluetoothAuthorized() const override;

    // The toy layer's KDRToyType as a RobotType; 11 for the types the application does not know.
    static int robotTypeForType(int toyType);
    // Wraps the toy as the connected robot. Needs a delegate, the wrapper's owner.
    void initRobotWrapperWithToy(const std::shared_ptr<KDRToy>& toy);

    // The toy box's reports (the toy box calls them as a KDRToyStateListener) and the adapter's.
    void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& info);
    void toyFailedToConnectWithName(const std::string& name, const KDRError& error);
    void toyCorrupt(const std::shared_ptr<KDRToy>& toy);
    void toyReady(const std::shared_ptr<KDRToy>& toy);
    void toyPutAwayWithName(const std::string& name);
    void centralManagerDidUpdateState();

    State state() const { return state_; }
    // The RobotType of the last discovery started; 0 before the first.
    int robotType() const { return robotType_; }
    const std::shared_ptr<KuldarQuevToy>& robot() const { return robot_; }
    const std::optional<KDRToyFilter>& toyFilter() const { return toyFilter_; }
    bool isConnectionTimerRunning() const { return connectionTimer_.isWaiting(); }
    BluetoothCentral& centralManager() const { return central_; }

private:
    class ToyBoxListener;

    void connectionTimedOut(const QString& name);
    bool wantsRobotWithName(const std::string& name) const;
    // The steps a ready or corrupt toy shares; none when it is not wanted (it is put away).
    std::shared_ptr<KuldarQuevToy> takeConnectedToy(const std::shared_ptr<KDRToy>& toy);

    KDRToyBox& toyBox_;
    BluetoothCentral& central_;
    AccountManager& accounts_;
    std::shared_ptr<ToyBoxListener> listener_;
    RobotDiscoveryManagerDelegate* delegate_ = nullptr;
    std::optional<KDRToyFilter> toyFilter_;
    MainQueueTimer connectionTimer_;
    State state_ = StateIdle;
    std::shared_ptr<KuldarQuevToy> robot_;
    int robotType_ = 0;
};

}  // namespace kuldar
