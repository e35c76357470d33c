#pragma once

#include "app/browse/filters/RobotDelegate.h"
#include "app/browse/picker/CompatibleRobotsDelegate.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <memory>
#include <optional>

class QLabel;

namespace kuldar {

class CollectionView;
class CompatibleRobotsDataSource;
class FilterModel;

// A title over the robot picker, for the filter screen and the new-program sheet; it hands each
// accepted tap on to its robot delegate as the tapped model's content-service identifier (a tap
// on the filter's chosen robot clears it in the picker and reports that robot again).
class FilterRobotCell : public CollectionViewCell, public CompatibleRobotsDelegate {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotCell");

    explicit FilterRobotCell(QWidget* parent = nullptr);
    ~FilterRobotCell() override;

    // A picker of several robots, never none, with the identifier's robot chosen; a disabled one
    // shows nothing chosen.
    void configureForNewProgramDefaultRobot(std::optional<int> identifier, const QString& title, bool enabled);
    // A picker of one robot at most, none allowed, with the filter's robot chosen.
    void configureForCellSelected(const FilterModel& filter, const QString& title);
    void setRobotDelegateId(RobotDelegate* delegate) { robotDelegateId_.set(delegate); }
    static int cellHeight();

    QLabel* filterTitleLabel() const { return filterTitleLabel_; }
    CollectionView* robotsCollectionView() const { return robotsCollectionView_; }
    CompatibleRobotsDataSource* robotDataSource() const { return robotDataSource_.get(); }

    void robotSelected(int robotType) override;

protected:
    bool event(QEvent* event) override;

private:
    void applyColors();

    QLabel* filterTitleLabel_ = nullptr;
    CollectionView* robotsCollectionView_ = nullptr;
    std::unique_ptr<CompatibleRobotsDataSource> robotDataSource_;
    WeakDelegate<RobotDelegate> robotDelegateId_;
};

}  // namespace kuldar
