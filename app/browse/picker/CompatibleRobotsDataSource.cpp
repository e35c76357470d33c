/*
 * Runs a grid of robot types in which taps change a selection. The constructor sorts the types and
 * then attaches itself to the grid, and the two factory methods add the starting selection. A tap
 * reaches robotButtonTapped from a cell, selectionAfterTap decides the outcome, and an accepted
 * change is stored, told to the delegate and shown by reloading the section. Cells read the
 * selection afresh each time they are configured.
 */
#include "app/browse/picker/CompatibleRobotsDataSource.h"

#include "app/browse/picker/EditProgramRobotButtonCell.h"
#include "app/content/robots/RobotModel.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/cells/CollectionView.h"

#include <algorithm>

namespace kuldar {

namespace {

constexpr int columns = 3;
constexpr double widthShare = 0.95;

// Rounds up, so a part-filled row counts as a whole one: 7 items give (7 + 2) / 3 = 3 rows, 6 give
// 8 / 3 = 2, and none give 0.
int rowsFor(qsizetype count) { return int((count + columns - 1) / columns); }

}  // namespace

CompatibleRobotsDataSource::CompatibleRobotsDataSource(CollectionView* collectionView, CompatibleRobotsDelegate* delegate,
                                                       bool enabled, const Options& options)
    : options_(options), enabled_(enabled) {
    delegate_.set(delegate);
    // The types are in place before the grid learns of its data source, so it would find the full
    // list even if it asked at once.
    setupDataSource();
    prepareCollectionView(collectionView);
}

std::unique_ptr<CompatibleRobotsDataSource> CompatibleRobotsDataSource::initWithRobots(const QList<RobotModel>& robots,
                                                                                      CollectionView* collectionView,
                                                                                      const Options& options, bool isVirtual,
                                                                                      CompatibleRobotsDelegate* delegate) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<CompatibleRobotsDataSource> picker(new CompatibleRobotsDataSource(collectionView, delegate, !isVirtual, options));
    for (int type : picker->displayOrderTypes_) {
        const std::optional<int> identifier = RobotTypeDictionary::robotTypeDictionaryForType(type)->identifier();
        const bool listed = std::any_of(robots.begin(), robots.end(), [&](const RobotModel& robot) { return robot.identifier == identifier; });
        // The test of the identifier keeps a type without one unselected, whatever the comparison
        // with the robots gave.
        if (identifier && listed) picker->selectedTypes_.insert(type);
    }
    return picker;
}

// An identifier two table rows share (the classic ball robot's family) selects the row offered
// in the grid, so that the selection is one the user can see and change.
std::unique_ptr<CompatibleRobotsDataSource> CompatibleRobotsDataSource::initWithSelectedRobotIdentifier(
    std::optional<int> identifier, CollectionView* collectionView, const Options& options, CompatibleRobotsDelegate* delegate,
    bool enabled) {
    std::unique_ptr<CompatibleRobotsDataSource> picker(new CompatibleRobotsDataSource(collectionView, delegate, enabled, options));
    if (identifier && enabled) {
        const int type = RobotTypeDictionary::robotTypeForIdentifier(*identifier);
        // A type that the grid doesn't show is left out, since the user could neither see it nor
        // tap it away. The selection then starts empty, as it does for a disabled picker.
        if (picker->displayOrderTypes_.contains(type)) picker->selectedTypes_.insert(type);
    }
    return picker;
}

void CompatibleRobotsDataSource::setupDataSource() {
    displayOrderTypes_ = RobotTypeDictionary::allValidTypes();
    // The sort is stable, so types with equal display order keep the order in which the table
    // lists them.
    std::stable_sort(displayOrderTypes_.begin(), displayOrderTypes_.end(), [](int left, int right) {
        return RobotTypeDictionary::robotTypeDictionaryForType(left)->displayOrder() <
               RobotTypeDictionary::robotTypeDictionaryForType(right)->displayOrder();
    });
}

void CompatibleRobotsDataSource::prepareCollectionView(CollectionView* collectionView) {
    collectionView_ = collectionView;
    // A picker without a grid still has its types and selection; there is just nothing to attach
    // to or reload.
    if (!collectionView) return;
    collectionView->registerClass<EditProgramRobotButtonCell>(EditProgramRobotButtonCell::reuseIdentifier);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

// Starting from {3}: tapping 3 is refused if a robot is required and gives {} if the selection is
// optional. Tapping 5 gives {5} in single selection and {3, 5} in multiple selection. From an
// empty set, a tap on 5 gives {5} in every mode.
std::optional<QSet<int>> CompatibleRobotsDataSource::selectionAfterTap(const QSet<int>& selected, int tapped, bool multipleSelection,
                                                                       bool optionalSelection) {
    const bool onlyTapped = selected.size() == 1 && selected.contains(tapped);
    // Refusal is an empty optional, which differs from an empty set: the latter is a valid result
    // that clears the selection.
    if (!optionalSelection && onlyTapped) return std::nullopt;
    if (!multipleSelection && selected.size() == 1 && !selected.contains(tapped)) return QSet<int>{tapped};
    QSet<int> after = selected;
    if (after.contains(tapped)) after.remove(tapped);
    else after.insert(tapped);
    return after;
}

// Static, so a host can size its row before it has a picker. With 7 types the grid needs 3 rows,
// which makes 3 * 100 + 60 = 360.
int CompatibleRobotsDataSource::cellHeight() { return rowsFor(RobotTypeDictionary::allValidTypes().size()) * itemHeight + 60; }

QList<int> CompatibleRobotsDataSource::selectedRobotTypes() const {
    QList<int> types;
    // A QSet has no dependable order, so the walk goes over the sorted types and picks out the
    // selected ones.
    for (int type : displayOrderTypes_)
        if (selectedTypes_.contains(type)) types.append(type);
    return types;
}

int CompatibleRobotsDataSource::numberOfItemsInSection(CollectionView&, int) { return int(displayOrderTypes_.size()); }

CollectionViewCell* CompatibleRobotsDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<EditProgramRobotButtonCell*>(collectionView.dequeueReusableCell(EditProgramRobotButtonCell::reuseIdentifier, indexPath));
    // For a row outside the list the cell is returned without being configured, and the list is
    // not read.
    if (!cell || indexPath.row < 0 || indexPath.row >= displayOrderTypes_.size()) return cell;
    const int type = displayOrderTypes_.at(indexPath.row);
    cell->setupWithRobotType(type, selectedTypes_.contains(type), this, enabled_);
    return cell;
}

std::optional<QSizeF> CompatibleRobotsDataSource::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // A grid 600 wide gives items of 600 * 0.95 / 3 = 190, so a row takes 570 and the rest stays
    // free.
    return QSizeF(collectionView.width() * widthShare / columns, itemHeight);
}

void CompatibleRobotsDataSource::robotButtonTapped(int robotType) {
    const std::optional<QSet<int>> after = selectionAfterTap(selectedTypes_, robotType, options_.multipleSelection, options_.optionalSelection);
    if (!after) return;
    // Stored before the delegate is told, so a delegate that asks for selectedRobotTypes gets the
    // new selection. A refused tap has returned by now, without a call or a reload.
    selectedTypes_ = *after;
    // The delegate may configure the host again, which replaces this picker.
    const QPointer<CompatibleRobotsDataSource> self(this);
    if (CompatibleRobotsDelegate* delegate = delegate_.get()) delegate->robotSelected(robotType);
    // self is tested first because collectionView_ is a member and can't be read once the picker
    // is gone. The whole section is reloaded since one tap can change two cells, the old choice
    // and the new one.
    if (self && collectionView_) collectionView_->reloadSections({0});
}

}  // namespace kuldar
