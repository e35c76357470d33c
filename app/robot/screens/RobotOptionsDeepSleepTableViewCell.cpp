/*
 * Offers a button that turns the robot off, but puts a confirming alert in between. A press finds
 * the options sheet through the table's delegate and shows the alert from it; only the confirming
 * action sends the robot to deep sleep and then dismisses the sheet.
 */
#include "app/robot/screens/RobotOptionsDeepSleepTableViewCell.h"

#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/robot/screens/RobotOptionsTableViewControllerDelegate.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QVBoxLayout>

namespace kuldar {

RobotOptionsDeepSleepTableViewCell::RobotOptionsDeepSleepTableViewCell(RobotManager& robotManager, QWidget* parent)
    : RobotOptionsTableViewCell(robotManager, parent) {
    deepSleepButton_ = FindRobotStyle::makePillButton(cardContent(), false);
    deepSleepButton_->setObjectName(QStringLiteral("deepSleepButton"));
    deepSleepButton_->setTitle(localized(QStringLiteral("Turn Off Robot")));
    cardLayout()->addWidget(deepSleepButton_, 0, Qt::AlignHCenter);
    connect(deepSleepButton_, &Button::clicked, this, [this] { deepSleepButtonPressed(); });
}

// Rounds the button and adjusts its title after the base class has done its own layout work.
void RobotOptionsDeepSleepTableViewCell::performAdditionalLayoutOperations() {
    RobotOptionsTableViewCell::performAdditionalLayoutOperations();
    ViewQuadrilateral::makeRounded(deepSleepButton_);
    ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(deepSleepButton_);
}

void RobotOptionsDeepSleepTableViewCell::deepSleepButtonPressed() {
    RobotOptionsTableViewControllerDelegate* controller = robotOptionsTableViewControllerDelegate();
    // Without a controller there is no sheet to show the alert from, so the press does nothing.
    if (!controller) return;
    RobotManager* manager = &robotManager();
    // A guarded pointer, because the sheet may be deleted while the alert is still open.
    const QPointer<ViewController> sheet = controller->viewController();
    // The action captures the manager and the sheet but not this cell, so it does not depend on
    // the row still existing when the user answers. The manager is held as a plain pointer and
    // must outlive the alert.
    auto turnOff = AlertAction::actionWithTitle(localized(QStringLiteral("Turn Off Robot")), AlertAction::Default,
                                                [manager, sheet] {
                                                    manager->deepSleepRobot();
                                                    dismissSheet(sheet);
                                                });
    // Has no handler, so cancelling sends nothing to the robot.
    auto cancel = AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel);
    auto* alert = GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("Turn Off Your Robot?")),
        localized(QStringLiteral("It will not be discoverable by the app, but can easily be awakened by placing it in "
                                 "the cradle, or plugging it into a power source.")),
        {}, turnOff, cancel);
    alert->showFromViewController(sheet, this);
}

}  // namespace kuldar
