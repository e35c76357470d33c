#pragma once

#include "app/platform/BarButtonItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/screens/RobotOptionsDisconnectionTableViewCell.h"
#include "app/robot/screens/RobotOptionsTableViewControllerDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/TableViewDataSource.h"

#include <QList>
#include <QPointer>

namespace kuldar {

class RobotManager;
class TableView;

// The robot options sheet, "Connection": the connected robot's row (name, picture, battery,
// Disconnect, Find My Robot), turning it off, its firmware information and optional update, and
// for the M4-K4 and M4-P7 the volume. It closes itself whenever the connected robot changes, and
// after a disconnection, deep sleep or a confirmed update; every action goes to the robot
// manager. Its close button (and Escape, and a click outside) only closes the sheet: the screen
// that opened it stays.
class RobotOptionsTableViewController : public AppViewController,
                                        public TableViewDataSource,
                                        public RobotOptionsTableViewControllerDelegate,
                                        public RobotOptionsDisconnectionTableViewCellDelegate {
    Q_OBJECT
public:
    // The unwinds that close it: to the canvas of a virtual robot's program, or out of the screen
    // that opened it.
    static inline const QString unwindToCanvasSegue = QStringLiteral("unwindToCanvas");
    static inline const QString unwindAndExitSegue = QStringLiteral("unwindAndExitSegue");

    explicit RobotOptionsTableViewController(RobotManager& robotManager, QWidget* parent = nullptr);
    ~RobotOptionsTableViewController() override;

    TableView* tableView() const { return tableView_; }
    BarButtonItem* closeButton() const { return closeButton_; }
    RobotOptionsDisconnectionTableViewCell* disconnectionCell() const { return disconnectionCell_; }
    bool virtualEnv() const { return virtualEnv_; }
    void setVirtualEnv(bool virtualEnv) { virtualEnv_ = virtualEnv; }
    int robotType() const;
    bool isM4Robot() const;

    int numberOfSectionsInTableView(TableView&) override { return 1; }
    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

    void batteryUpdated(const Notification& notification);
    void robotChanged();
    void dismissToDashboard() override;
    ViewController* viewController() override { return this; }
    void didTapAtFindRobotButton() override;
    void closeButtonPressed();
    // Every row's card look, as after a layout pass.
    void viewDidLayoutSubviews();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stopObserving();
    void closeStack();

    RobotManager& robotManager_;
    TableView* tableView_ = nullptr;
    QPointer<BarButtonItem> closeButton_;
    QPointer<RobotOptionsDisconnectionTableViewCell> disconnectionCell_;
    QList<NotificationCenter::Token> observers_;
    bool virtualEnv_ = false;
    bool closing_ = false;
};

}  // namespace kuldar
