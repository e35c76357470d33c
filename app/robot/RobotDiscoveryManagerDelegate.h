#pragma once

#include "app/robot/wrapper/KuldarQuevToyOwner.h"

#include <QString>

#include <memory>

namespace kuldar {

class KuldarQuevToy;

// What robot discovery reports to its one delegate, the robot manager. Types are RobotType
// numbers. The delegate also owns the robots discovery wraps: their wrappers ask it what the
// wrapper asks of its owner.
//
// Main thread only.
class RobotDiscoveryManagerDelegate : public KuldarQuevToyOwner {
public:
    // Whether a robot of that name that became ready, failed or turned out corrupt is still
    // wanted; an unwanted robot that connected is put away at once.
    virtual bool shouldConnectToRobotWithName(const QString& name, int type) = 0;
    // A connection is about to start.
    virtual void willConnectToRobotWithName(const QString& name, int type) = 0;
    // The robot is ready and wrapped.
    virtual void didConnectToRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) = 0;
    // The robot is about to be put away.
    virtual void willDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) = 0;
    // The robot was put away, or the robot dropped the link.
    virtual void didDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) = 0;
    // The connection failed or timed out.
    virtual void didFailToConnectToRobotWithName(const QString& name, int type) = 0;
    // The robot connected, but its main application is corrupt.
    virtual void foundCorruptRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) = 0;
};

}  // namespace kuldar
