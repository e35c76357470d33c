#pragma once

#include "app/browse/picker/CompatibleRobotsDelegate.h"
#include "app/browse/picker/EditProgramRobotButtonCellDelegate.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

namespace kuldar {

class RobotModel;

// The grid of robot-model buttons, three to a row, that the new-program sheet, the program forms
// and the robot filter embed: the robot types a user can own in their table's display order, with
// a selection that taps change by the rules of selectionAfterTap. It serves the grid it is given
// (held weakly) as data source and flow-layout delegate; the holder keeps it as long as the grid.
class CompatibleRobotsDataSource : public QObject,
                                   public CollectionViewDataSource,
                                   public CollectionViewDelegateFlowLayout,
                                   public EditProgramRobotButtonCellDelegate {
    Q_OBJECT
public:
    struct Options {
        bool multipleSelection = false;
        bool optionalSelection = false;
        bool hasDefaultRobot = false;
        int defaultRobotType = 0;
    };

    // Selected: the shown types whose identifier one of the robots has (a virtual robot's never
    // matches). Disabled for a virtual program.
    static std::unique_ptr<CompatibleRobotsDataSource> initWithRobots(const QList<RobotModel>& robots, CollectionView* collectionView,
                                                                      const Options& options, bool isVirtual,
                                                                      CompatibleRobotsDelegate* delegate);
    // Selected: the robot type of the identifier, when one is given and the picker is enabled.
    static std::unique_ptr<CompatibleRobotsDataSource> initWithSelectedRobotIdentifier(std::optional<int> identifier,
                                                                                       CollectionView* collectionView,
                                                                                       const Options& options,
                                                                                       CompatibleRobotsDelegate* delegate, bool enabled);

    // The selection a tap leaves, or none when the tap is refused (the last robot of a picker
    // that needs one).
    static std::optional<QSet<int>> selectionAfterTap(const QSet<int>& selected, int tapped, bool multipleSelection,
                                                      bool optionalSelection);
    // The height a row needs to show the whole grid.
    static int cellHeight();
    static constexpr int itemHeight = 100;

    const QList<int>& displayOrderTypes() const { return displayOrderTypes_; }
    // In display order.
    QList<int> selectedRobotTypes() const;
    void deselectAll() { selectedTypes_.clear(); }
    bool isEnabled() const { return enabled_; }
    const Options& options() const { return options_; }
    CollectionView* collectionView() const { return collectionView_; }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    // No spacing of its own: three items of 0.95 of the width fit on every row whatever the width.
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) override { return 0.0; }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, int) override { return 0.0; }
    void robotButtonTapped(int robotType) override;

private:
    CompatibleRobotsDataSource(CollectionView* collectionView, CompatibleRobotsDelegate* delegate, bool enabled,
                               const Options& options);
    void setupDataSource();
    void prepareCollectionView(CollectionView* collectionView);

    QList<int> displayOrderTypes_;
    QSet<int> selectedTypes_;
    QPointer<CollectionView> collectionView_;
    Options options_;
    WeakDelegate<CompatibleRobotsDelegate> delegate_;
    bool enabled_ = true;
};

}  // namespace kuldar
