#pragma once

#include "app/ui/kit/views/Button.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kuldar {

class RobotManager;

// The base of the find-my-robot panels that make the robot do something: the sentence telling
// the user what to look for, the content of the panel below it, and the Pause / Continue button.
// A panel reaches the robot only through the robot manager, and every robot step checks
// isHalted() first.
class FindRobotSubView : public QWidget {
    Q_OBJECT
public:
    QLabel* messageLabel() const { return messageLabel_; }
    Button* pauseButton() const { return pauseButton_; }
    bool isPause() const { return isPause_; }
    void setIsPause(bool pause) { isPause_ = pause; }
    // Paused, or no robot connected.
    bool isHalted() const;

    // Flips the pause and the button's title; panels extend it.
    virtual void togglePause();

protected:
    FindRobotSubView(RobotManager& robotManager, QWidget* parent);
    RobotManager& robotManager() const { return robotManager_; }
    // Where a panel puts what it shows between the sentence and the button.
    QVBoxLayout* contentLayout() const { return contentLayout_; }

private:
    RobotManager& robotManager_;
    QPointer<QLabel> messageLabel_;
    QPointer<Button> pauseButton_;
    QVBoxLayout* contentLayout_ = nullptr;
    bool isPause_ = false;
};

}  // namespace kuldar
