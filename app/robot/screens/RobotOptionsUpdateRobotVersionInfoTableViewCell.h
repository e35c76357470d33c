#pragma once

#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/LongPressGestureRecognizer.h"
#include "app/robot/screens/RobotOptionsTableViewCell.h"

#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/Button.h"

#include <QPointer>
#include <QString>

#include <optional>

class QLabel;

namespace kuldar {

// The firmware row: the robot's firmware versions, MAC address, manufacturing date and board
// revision in four lines (a long press copies them), and the optional firmware update when the
// firmware check found one. The forced update's button is kept hidden.
class RobotOptionsUpdateRobotVersionInfoTableViewCell : public RobotOptionsTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotOptionsUpdateRobotCellIdentifier");
    static constexpr double copiedToastSeconds = 2.0;

    explicit RobotOptionsUpdateRobotVersionInfoTableViewCell(RobotManager& robotManager, QWidget* parent = nullptr);

    QLabel* firmwareVersionLabel() const { return firmwareVersionLabel_; }
    Button* updateFirmwareButton() const { return updateFirmwareButton_; }
    CircleView* updateFirmwareButtonView() const { return updateFirmwareButtonView_; }
    CircleView* optionalUpdateFirmwareButtonView() const { return optionalUpdateFirmwareButtonView_; }
    QWidget* buttonsContainerView() const { return buttonsContainerView_; }
    Button* optionalFirmwareUpdateButton() const { return optionalFirmwareUpdateButton_; }
    // Whether the label's width is held to leave room for the buttons.
    bool isFirmwareVersionLabelWidthConstraintActive() const { return widthConstraintActive_; }
    LongPressGestureRecognizer& longPress() { return longPress_; }

    void configureWithMainVersion(const QString& mainVersion, const QString& secondaryVersion,
                                  const std::optional<QString>& macAddress, qint64 boardRevision,
                                  const std::optional<QString>& manufacturingDate);
    // The label's four lines, empty lines kept.
    static QString robotInformation(const QString& mainVersion, const QString& secondaryVersion,
                                    const std::optional<QString>& macAddress, qint64 boardRevision,
                                    const std::optional<QString>& manufacturingDate);
    void performAdditionalLayoutOperations() override;

    void longPressedAtRobotInfoLabel(GestureRecognizer& recognizer);
    void optionalUpdatedFirmwareButtonPressed();
    void showUpdateConfirmationAlert();
    void updateFirmwareButtonPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWidthConstraintActive(bool active);
    void forceUpdateAndClose();

    QPointer<QLabel> firmwareVersionLabel_;
    QPointer<Button> updateFirmwareButton_;
    QPointer<CircleView> updateFirmwareButtonView_;
    QPointer<CircleView> optionalUpdateFirmwareButtonView_;
    QPointer<QWidget> buttonsContainerView_;
    QPointer<Button> optionalFirmwareUpdateButton_;
    LongPressGestureRecognizer longPress_;
    GestureRecognizerGroup gestures_;
    bool widthConstraintActive_ = false;
};

}  // namespace kuldar
