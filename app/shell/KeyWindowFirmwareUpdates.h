#pragma once

#include "app/robot/screens/FirmwareUpdateViewController.h"

#include <QObject>
#include <QPointer>

namespace kuldar {

class RobotManager;

// Shows a robot's firmware update over the key window: the firmware update screen is presented
// over the topmost screen at the first progress report and dismissed when the update ends. The
// main navigation container the application shows has no firmware callbacks of its own; a main
// tab screen that loads registers its own in place of these (the robot manager keeps one pair).
//
// Main thread only; the manager outlives it.
class KeyWindowFirmwareUpdates : public QObject {
public:
    // Registers the manager's firmware callbacks.
    explicit KeyWindowFirmwareUpdates(RobotManager& robots, QObject* parent = nullptr);

    // What the callbacks do: a fraction from 0 to 1, and the end of the update.
    void progress(double fraction);
    void ended();
    FirmwareUpdateViewController* screen() const { return screen_; }

private:

    QPointer<FirmwareUpdateViewController> screen_;
};

}  // namespace kuldar
