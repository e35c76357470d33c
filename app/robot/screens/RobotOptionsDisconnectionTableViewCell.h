#pragma once

#include "app/robot/screens/RobotOptionsTableViewCell.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace kuldar {

class RobotOptionsDisconnectionTableViewCellDelegate;

// The robot row: the connected robot's picture, name and battery, Disconnect and Find My Robot
// (hidden for the TX-4, TX-5D, M4-K4 and M4-P7).
class RobotOptionsDisconnectionTableViewCell : public RobotOptionsTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotOptionsDisconnectRobotCellIdentifier");

    explicit RobotOptionsDisconnectionTableViewCell(RobotManager& robotManager, QWidget* parent = nullptr);

    Button* disconnectButton() const { return disconnectButton_; }
    QLabel* robotNameLabel() const { return robotNameLabel_; }
    Button* findRobotButton() const { return findRobotButton_; }
    ImageView* robotIcon() const { return robotIcon_; }
    ImageView* batteryIcon() const { return batteryIcon_; }
    // The bundle images the icons show (empty before any).
    QString robotIconName() const { return robotIconName_; }
    QString batteryIconName() const { return batteryIconName_; }
    void setDelegate(RobotOptionsDisconnectionTableViewCellDelegate* delegate) { delegate_ = delegate; }

    void performAdditionalLayoutOperations() override;
    // 0 charging, 1 to 5 the level.
    void onBatteryLevelReported(qint64 level);
    void showOrHideFindRobotButton();
    void disconnectButtonPressed();
    void findRobotButtonPressed();

    static QString batteryImageName(qint64 level);

private:
    QPointer<Button> disconnectButton_;
    QPointer<QLabel> robotNameLabel_;
    QPointer<Button> findRobotButton_;
    QPointer<ImageView> robotIcon_;
    QPointer<ImageView> batteryIcon_;
    QString robotIconName_;
    QString batteryIconName_;
    RobotOptionsDisconnectionTableViewCellDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
