#pragma once

#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/NotificationCenter.h"

#include <functional>

namespace kuldar {

class ProgramContentCollectionDataSource;

// The base of the program list screens: sort and filter choices with their analytics, program
// details, and the tutorial program, for which a robot is asked for first when none is connected.
class ProgramContentCollectionViewController : public ContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString canvasSegue = QStringLiteral("Canvas");

    explicit ProgramContentCollectionViewController(QWidget* parent = nullptr);
    ~ProgramContentCollectionViewController() override;

    ProgramContentCollectionDataSource* programDataSource() const;
    const ProgramModelPtr& tutorial() const { return tutorial_; }
    // Whether a robot is connected; the robot manager's unless a test says otherwise.
    void setRobotCheck(std::function<bool()> isRobotConnected) { isRobotConnected_ = std::move(isRobotConnected); }

    void sortItemSelected(const SortByModel& option) override;
    void filterSelected(const FilterModel& filter) override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void showProgramDetails(const ProgramModelPtr& program);
    void showTutorialProgram();
    // Yes when the tutorial waits for a robot connection the screen has asked for.
    bool showTutorialConnectRobot(const ProgramModelPtr& program);
    void chooseRobotDismissed();

protected:
    // The content manager's answer; tests answer it themselves.
    virtual bool isTutorialProgram(const ProgramModel& program) const;

private:
    bool isRobotConnected() const;
    void stopObservingChooseRobot();

    ProgramModelPtr tutorial_;
    std::function<bool()> isRobotConnected_;
    NotificationCenter::Token chooseRobotToken_ = 0;
};

}  // namespace kuldar
