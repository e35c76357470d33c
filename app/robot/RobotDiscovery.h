#pragma once

#include <QString>

namespace kuldar {

class RobotDiscoveryManagerDelegate;

// What the robot manager asks of robot discovery, the application's front end to the toy box.
// RobotDiscoveryManager implements it; tests give a recording one.
//
// Main thread only.
class RobotDiscovery {
public:
    virtual ~RobotDiscovery() = default;

    // The one delegate, held weakly: it clears itself before it goes.
    virtual void setDelegate(RobotDiscoveryManagerDelegate* delegate) = 0;

    // Looks for robots of the model (RobotType); the classic ball robot is connected as soon as
    // it is found.
    virtual void startDiscoveryWithType(int robotType) = 0;
    virtual void stopDiscovery() = 0;
    // Connects the robot of that advertised name.
    virtual void connectToRobotWithName(const QString& name) = 0;
    // Gives up on the robot of that name: it is put away and its connection reported failed.
    virtual void connectionTimedOutWithName(const QString& name) = 0;
    // Ends the connection to the robot: at once, or by sending it to sleep first.
    virtual void disconnect(bool immediately) = 0;

    // The adapter: usable (or Bluetooth LE unsupported), Bluetooth LE supported, and the
    // application allowed to use it.
    virtual bool isBluetoothEnabled() const = 0;
    virtual bool supportsBLE() const = 0;
    virtual bool isBluetoothAuthorized() const = 0;
};

}  // namespace kuldar
