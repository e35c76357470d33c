/*
 * Shows the connected robot in one row and passes on its two buttons. Name and picture are read
 * from the robot manager at each layout pass, while the battery picture changes only when a level
 * is reported. Disconnect acts on the manager directly and then leaves for the dashboard; finding
 * the robot is left to the cell's delegate.
 */
#include "app/robot/screens/RobotOptionsDisconnectionTableViewCell.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/robot/RobotManager.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/robot/screens/RobotOptionsTableViewControllerDelegate.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ButtonTrov.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

// Lays out picture, then name above battery, then the two buttons. Name and pictures stay empty
// here; performAdditionalLayoutOperations and onBatteryLevelReported fill them.
RobotOptionsDisconnectionTableViewCell::RobotOptionsDisconnectionTableViewCell(RobotManager& robotManager,
                                                                               QWidget* parent)
    : RobotOptionsTableViewCell(robotManager, parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    robotIcon_ = new ImageView({}, cardContent());
    robotIcon_->setObjectName(QStringLiteral("robotIcon"));
    robotIcon_->setFixedSize(64, 64);
    row->addWidget(robotIcon_);
    auto* about = new QVBoxLayout;
    robotNameLabel_ = new QLabel(cardContent());
    robotNameLabel_->setObjectName(QStringLiteral("robotNameLabel"));
    robotNameLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(18));
    about->addWidget(robotNameLabel_);
    batteryIcon_ = new ImageView({}, cardContent());
    batteryIcon_->setObjectName(QStringLiteral("batteryIcon"));
    batteryIcon_->setFixedSize(44, 22);
    about->addWidget(batteryIcon_);
    // The middle column takes the spare width, which keeps the buttons at the far edge.
    row->addLayout(about, 1);
    auto* buttons = new QVBoxLayout;
    findRobotButton_ = FindRobotStyle::makePillButton(cardContent(), false);
    findRobotButton_->setObjectName(QStringLiteral("findRobotButton"));
    findRobotButton_->setTitle(localized(QStringLiteral("Find My Robot")));
    buttons->addWidget(findRobotButton_);
    disconnectButton_ = FindRobotStyle::makePillButton(cardContent(), true);
    disconnectButton_->setObjectName(QStringLiteral("disconnectButton"));
    disconnectButton_->setTitle(localized(QStringLiteral("Disconnect")));
    buttons->addWidget(disconnectButton_);
    row->addLayout(buttons);
    cardLayout()->addLayout(row);
    connect(disconnectButton_, &Button::clicked, this, [this] { disconnectButtonPressed(); });
    connect(findRobotButton_, &Button::clicked, this, [this] { findRobotButtonPressed(); });
}

// Runs again for a reused row, so it also brings the name and picture up to date with the robot
// connected now.
void RobotOptionsDisconnectionTableViewCell::performAdditionalLayoutOperations() {
    RobotOptionsTableViewCell::performAdditionalLayoutOperations();
    for (Button* button : {disconnectButton_.data(), findRobotButton_.data()}) {
        ViewQuadrilateral::makeRounded(button);
        ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(button);
    }
    robotNameLabel_->setText(robotManager().robotName());
    // A type without a dictionary entry leaves the previous picture and its name in place.
    if (const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotManager().robotType())) {
        // The style picks the ending: an image name of "kest" gives "kestWhite" on a dark view and
        // "kestBlack" on a light one.
        robotIconName_ = localizedFormat(QStringLiteral("%@%@"),
                                         {row->imageName(), ViewTraits::isDark(this) ? QStringLiteral("White")
                                                                                     : QStringLiteral("Black")});
        robotIcon_->setImage(ImageColor::bundledImageNamed(robotIconName_));
    }
}

// The level becomes the ending of the picture's name, so 3 gives "icon-battery-battery-level-3"; 0
// has a named picture instead of a number.
QString RobotOptionsDisconnectionTableViewCell::batteryImageName(qint64 level) {
    if (level == 0) return QStringLiteral("icon-battery-battery-level-charging");
    return QStringLiteral("icon-battery-battery-level-%1").arg(level);
}

// The name is kept beside the picture so that batteryIconName() can tell which one is showing.
void RobotOptionsDisconnectionTableViewCell::onBatteryLevelReported(qint64 level) {
    batteryIconName_ = batteryImageName(level);
    batteryIcon_->setImage(ImageColor::bundledImageNamed(batteryIconName_));
}

// Looks at the robot type only when called, so it has to be called again after another robot
// connects. It sets the button both ways, which lets a reused row show it again.
void RobotOptionsDisconnectionTableViewCell::showOrHideFindRobotButton() {
    findRobotButton_->setHidden(RobotManager::isNebrithRobot(robotManager().robotType()));
}

// The robot is disconnected even when no controller is there to leave the sheet.
void RobotOptionsDisconnectionTableViewCell::disconnectButtonPressed() {
    robotManager().disconnectFromRobot();
    if (auto* controller = robotOptionsTableViewControllerDelegate()) controller->dismissToDashboard();
}

// The row opens nothing itself; without a delegate the tap has no effect.
void RobotOptionsDisconnectionTableViewCell::findRobotButtonPressed() {
    if (delegate_) delegate_->didTapAtFindRobotButton();
}

}  // namespace kuldar
