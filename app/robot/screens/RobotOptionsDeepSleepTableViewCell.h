#pragma once

#include "app/robot/screens/RobotOptionsTableViewCell.h"

#include "app/ui/kit/views/Button.h"

#include <QPointer>
#include <QString>

namespace kuldar {

// The deep-sleep row: turning the robot off, after the user confirms it.
class RobotOptionsDeepSleepTableViewCell : public RobotOptionsTableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotOptionsDeepSleepCellIdentifier");

    explicit RobotOptionsDeepSleepTableViewCell(RobotManager& robotManager, QWidget* parent = nullptr);

    Button* deepSleepButton() const { return deepSleepButton_; }

    void performAdditionalLayoutOperations() override;
    // The "Turn Off Your Robot?" alert, growing out of the row.
    void deepSleepButtonPressed();

private:
    QPointer<Button> deepSleepButton_;
};

}  // namespace kuldar
