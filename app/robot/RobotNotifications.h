#pragma once

#include <QString>

namespace kuldar {

// The notifications of robot management, posted on the main thread through the
// NotificationCenter. Screens observe them by these names.

// Robot discovery found an advertising robot of the model it looks for. The record (a
// RobotDiscoveryInfo) travels in the user info under RobotDiscoveryManager::discoveryInfoKey.
inline const QString RobotFoundNotification = QStringLiteral("RobotFoundNotification");
// A connection attempt failed: posted by discovery for each failure the toy layer reports, and by
// the robot manager once the attempts for a robot are used up. No sender, no user info.
inline const QString RobotConnectionFailedNotification = QStringLiteral("RobotConnectionFailedNotification");
// The adapter's state changed; the sender is the BluetoothCentral, whose state observers read.
inline const QString BluetoothStateChangedNotification = QStringLiteral("BluetoothStateChangedNotification");
// A robot became ready, or the connected robot was lost. No sender, no user info.
inline const QString RobotManagerRobotChangedNotification = QStringLiteral("RobotManagerRobotChangedNotification");
// The connected robot's battery state (RobotBatteryState) under "batteryLevel". No sender.
inline const QString RobotManagerRobotBatteryUpdateNotification =
    QStringLiteral("RobotManagerRobotBatteryUpdateNotification");
inline const QString RobotManagerFirmwareUpdateFailedNotification =
    QStringLiteral("RobotManagerFirmwareUpdateFailedNotification");
// The choose-robot screens closed (their close button, or a robot connected). No sender.
inline const QString Notification_ChooseRobotDismissed = QStringLiteral("Notification_ChooseRobotDismissed");

}  // namespace kuldar
