#pragma once

#include <QPointer>

namespace kuldar {

class ViewController;

// What the robot options sheet's cells ask of the sheet.
class RobotOptionsTableViewControllerDelegate {
public:
    virtual ~RobotOptionsTableViewControllerDelegate() = default;
    // Closes the sheet.
    virtual void dismissToDashboard() = 0;
    // The screen cells present their alerts from.
    virtual ViewController* viewController() = 0;
};

// Closes the sheet when it is still there (alerts' handlers run after the card has gone, by
// when the sheet may have closed on its own).
void dismissSheet(const QPointer<ViewController>& sheet);

// The robot row's Find My Robot button, told to the sheet.
class RobotOptionsDisconnectionTableViewCellDelegate {
public:
    virtual ~RobotOptionsDisconnectionTableViewCellDelegate() = default;
    virtual void didTapAtFindRobotButton() = 0;
};

}  // namespace kuldar
