#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

#include <QPointer>

class QVBoxLayout;

namespace kuldar {

class RobotManager;
class RobotOptionsTableViewControllerDelegate;

// The base of the robot options sheet's rows: a card with a blue border, rounded corners and a
// light shadow, on which each row lays out its content. Rows reach the robot only through the
// robot manager.
class RobotOptionsTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    // The card behind the row's content.
    QWidget* customBackground() const { return customBackground_; }
    // Not owned; the sheet sets itself.
    RobotOptionsTableViewControllerDelegate* robotOptionsTableViewControllerDelegate() const { return controller_; }
    void setRobotOptionsTableViewControllerDelegate(RobotOptionsTableViewControllerDelegate* delegate) {
        controller_ = delegate;
    }

    // The card's look; rows extend it and call the base first.
    virtual void performAdditionalLayoutOperations();

protected:
    RobotOptionsTableViewCell(RobotManager& robotManager, QWidget* parent);
    RobotManager& robotManager() const { return robotManager_; }
    // The content over the card; its widgets are children of the layout's widget.
    QVBoxLayout* cardLayout() const { return cardLayout_; }
    QWidget* cardContent() const { return cardLayout_->parentWidget(); }

private:
    RobotManager& robotManager_;
    QPointer<QWidget> customBackground_;
    QVBoxLayout* cardLayout_ = nullptr;
    RobotOptionsTableViewControllerDelegate* controller_ = nullptr;
};

}  // namespace kuldar
