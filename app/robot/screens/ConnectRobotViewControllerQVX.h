#pragma once

#include "app/robot/screens/ConnectRobotViewController.h"

class QScrollArea;

namespace kuldar {

// The rover's connection help: its pictures and four steps (check the battery, charge it, turn
// the rover on, connect) in a column that scrolls.
class ConnectRobotViewControllerQVX : public ConnectRobotViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ConnectRobotQVX");

    explicit ConnectRobotViewControllerQVX(QWidget* parent = nullptr);

    QLabel* checkBatteryLabel() const { return checkBatteryLabel_; }
    QLabel* chargeLabel() const { return chargeLabel_; }
    QLabel* turnOnLabel() const { return turnOnLabel_; }
    QLabel* readyLabel() const { return readyLabel_; }
    QScrollArea* scrollView() const { return scrollView_; }
    using ConnectRobotViewController::scrollContentView;

protected:
    void viewDidLoad() override;

private:
    QLabel* addStep(int number);

    QPointer<QLabel> checkBatteryLabel_;
    QPointer<QLabel> chargeLabel_;
    QPointer<QLabel> turnOnLabel_;
    QPointer<QLabel> readyLabel_;
    QScrollArea* scrollView_;
};

}  // namespace kuldar
