// Picking several programs to delete together. The pick is kept by the programs' local identity,
// never by their place in the list, so a sync that reorders or replaces the list while the user
// picks never moves the pick to another program.
#include "app/programs/screens/MyProgramsViewController.h"

#include "app/browse/filters/MultiSelectHeaderView.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace kuldar {

namespace {

// An empty key means "cannot be picked": it stands both for no program and for one without a local
// identity. The callers test for it, since otherwise all such programs would count as the same
// one.
QString keyOf(const ProgramModelPtr& program) { return program ? program->localId().value_or(QString()) : QString(); }

}  // namespace

// Compares keys, not pointers, so a new object that a sync puts in the list for the same program
// still counts as picked.
bool MyProgramsViewController::isSelected(const ProgramModelPtr& program) const {
    const QString key = keyOf(program);
    return !key.isEmpty() && selectedLocalIds_.contains(key);
}

// The cards of the picked programs where the list shows them now.
QList<IndexPath> MyProgramsViewController::selectedIndexPaths() const {
    QList<IndexPath> paths;
    ProgramContentCollectionDataSource* source = programDataSource();
    if (!source) return paths;
    // Walks the list as it is now, so the paths come out in list order, not in the order of
    // picking, and a picked program that has left the list gives no path.
    for (qsizetype row = 0; row < source->programs.size(); ++row)
        if (isSelected(source->programs.at(row))) paths.append({ContentCollectionDataSource::contentSection, int(row)});
    return paths;
}

// Keeps selectedItems_ and selectedLocalIds_ in step: both are changed at the same index. An
// existing entry is removed first, so picking a program twice cannot duplicate it. With A and B
// picked, picking A again leaves B, A, with the newer object for A. Unpicking something that was
// not picked changes nothing.
void MyProgramsViewController::selectProgram(const ProgramModelPtr& program, bool selected) {
    const QString key = keyOf(program);
    if (key.isEmpty()) return;
    const qsizetype index = selectedLocalIds_.indexOf(key);
    if (index >= 0) {
        selectedItems_.removeAt(index);
        selectedLocalIds_.removeAt(index);
    }
    if (selected) {
        selectedItems_.append(program);
        selectedLocalIds_.append(key);
    }
    // The data source gets the whole pick after each change; the callers reload the card only
    // after this, so that the card is rebuilt with the new state.
    if (UserProgramDataSource* source = userDataSource()) source->setSelectedPrograms(selectedItems_);
}

void MyProgramsViewController::longPressBeganAtIndexPath(const IndexPath& indexPath) {
    UserProgramDataSource* source = userDataSource();
    // Picking does not start while the list is being refreshed or reloaded, when it is empty, or
    // when it is already under way.
    if (multiSelectActive_ || !source || isRefreshing() || source->isReloading() || source->numberOfItems() == 0) return;
    const IndexPath path = modifiedIndexPath(indexPath);
    const ProgramModelPtr program = programAt(path);
    if (!program || keyOf(program).isEmpty()) return;
    multiSelectActive_ = true;
    selectProgram(program, true);
    // The grid is addressed with its own path, while the program was looked up with the translated
    // one.
    collectionView()->reloadItemsAtIndexPaths({indexPath});
    showMultiSelectHeader();
}

// `indexPath` is the card's place in the grid; the program is looked up where the list keeps it.
void MyProgramsViewController::toggleSelectionAtIndexPath(const IndexPath& indexPath) {
    const ProgramModelPtr program = programAt(modifiedIndexPath(indexPath));
    if (!multiSelectActive_ || !program) return;
    // The pick is changed before the header is told, so the count it shows includes this tap.
    selectProgram(program, !isSelected(program));
    if (multiSelectHeaderView_) multiSelectHeaderView_->setNumberOfSelectedItems(selectedItems_.size());
    collectionView()->reloadItemsAtIndexPaths({indexPath});
    // Unpicking the last card leaves the mode: with one program picked, a tap on it brings the
    // count to 0 and takes the header away.
    if (selectedItems_.isEmpty()) endMultiSelect();
}

// The header lies over the whole page: the view of the screen's grandparent screen (the paged
// container above its page menu) when there is one.
void MyProgramsViewController::showMultiSelectHeader() {
    // A header that is still there is reused, and its delegate and count are set afresh.
    if (!multiSelectHeaderView_) multiSelectHeaderView_ = MultiSelectHeaderView::make();
    MultiSelectHeaderView* header = multiSelectHeaderView_;
    if (!header) return;
    header->setDelegate(this);
    header->setNumberOfSelectedItems(selectedItems_.size());
    ViewController* parent = parentViewController();
    ViewController* grandparent = parent ? parent->parentViewController() : nullptr;
    QWidget* page = grandparent ? grandparent : (parent ? parent : this);
    header->addToView(page);
}

void MyProgramsViewController::endMultiSelect() { finishMultiSelect(false); }

// The one way out of picking. It may be called at any time, and a call outside picking returns at
// once, which is why the appearance, filter, sort and search hooks call it without checking.
void MyProgramsViewController::finishMultiSelect(bool removeCards) {
    if (!multiSelectActive_) return;
    multiSelectActive_ = false;
    // Must be taken before the lists are cleared: isSelected reads selectedLocalIds_, so
    // afterwards there would be no paths and the cards would keep their picked look.
    const QList<IndexPath> paths = selectedIndexPaths();
    selectedItems_.clear();
    selectedLocalIds_.clear();
    UserProgramDataSource* source = userDataSource();
    if (source) source->setSelectedPrograms({});
    // After a delete the number of rows has changed, so the whole grid is reloaded; otherwise only
    // the cards that were picked are redrawn.
    if (removeCards || !source) collectionView()->reloadData();
    else collectionView()->reloadItemsAtIndexPaths(paths);
    if (MultiSelectHeaderView* header = multiSelectHeaderView_) {
        // The member is cleared and the delegate detached before the header is removed, so a
        // header on its way out can no longer call this screen, and a new pick makes its own.
        multiSelectHeaderView_ = nullptr;
        header->setDelegate(nullptr);
        header->remove([] {});
    }
}

void MyProgramsViewController::multiSelectViewDidDelete(Button* sender) {
    if (!multiSelectActive_ || selectedItems_.isEmpty()) return;
    QPointer<MyProgramsViewController> self(this);
    // The number is the pick at the time of asking. The pick is worked out again on confirmation:
    // if three were picked and a sync drops one while the alert is open, two are deleted.
    auto* alert = GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("Delete")),
        localizedFormat(QStringLiteral("Are you sure you want to delete these %zd programs?"), {qlonglong(selectedItems_.size())}), nullptr,
        AlertAction::actionWithTitle(localized(QStringLiteral("Delete")), AlertAction::Destructive,
                                     [self] {
                                         if (self) self->deleteSelectedPrograms();
                                     }),
        AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel));
    alert->showFromViewController(this, sender);
}

// What is deleted is what the list holds now under the picked identities. The cards go only once
// the store has let them go; refused, they all stay, and the user hears why.
void MyProgramsViewController::deleteSelectedPrograms() {
    UserProgramDataSource* source = userDataSource();
    // Picking may have ended while the alert was open, for example through a refresh; the
    // confirmation then does nothing.
    if (!multiSelectActive_ || !source) return;
    QList<ProgramModelPtr> doomed;
    for (const ProgramModelPtr& program : std::as_const(source->programs))
        if (isSelected(program)) doomed.append(program);
    Futures::handleToEnd(
        ContentManager::sharedInstance().deletePrograms(doomed), this,
        [this, doomed] {
            // The data source is fetched again because the answer comes later and the source may
            // have changed by then. The cards are taken out before finishMultiSelect reloads the
            // grid, so the reload already sees the shorter list.
            if (UserProgramDataSource* shown = userDataSource()) shown->deleteDataAtSelectedItems(doomed);
            finishMultiSelect(true);
        },
        [this](const Error& error) {
            finishMultiSelect(false);
            showError(*this, error);
        });
}

void MyProgramsViewController::willDisplayCell(CollectionView& grid, CollectionViewCell& cell, const IndexPath& indexPath) {
    // The base class goes first because Qt asks the filter installed last before the others.
    // Installing the same filter again on a reused cell moves it to the front instead of adding it
    // twice.
    ProgramContentCollectionViewController::willDisplayCell(grid, cell, indexPath);
    // Before the grid's own filter, so a press that turns into a long press selects nothing.
    if (indexPath.section == ContentCollectionDataSource::contentSection) cell.installEventFilter(this);
}

bool MyProgramsViewController::eventFilter(QObject* watched, QEvent* event) {
    auto* cell = qobject_cast<CollectionViewCell*>(watched);
    // Only cells inside this screen's grid are handled here; what cellEvent does not consume goes
    // on to the base class.
    if (cell && collectionView() && collectionView()->isAncestorOf(cell) && cellEvent(cell, event)) return true;
    return ProgramContentCollectionViewController::eventFilter(watched, event);
}

// Returning true keeps the event from the grid. That happens for the context menu and for the
// release after a long press; presses and moves are only observed.
bool MyProgramsViewController::cellEvent(CollectionViewCell* cell, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
        showContextMenu(cell, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        // The card is remembered at the press, since the long press is recognised later without a
        // cell at hand.
        pressedIndexPath_ = collectionView()->indexPathForCell(cell);
        swallowRelease_ = false;
        // Positions are mapped to the screen, so that the recognisers measure press, move and
        // release in one coordinate system.
        gestures_.touchesBegan(cell->mapTo(this, mouse->position().toPoint()));
        return false;
    }
    case QEvent::MouseMove:
        gestures_.touchesMoved(cell->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
        return false;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        gestures_.touchesEnded(cell->mapTo(this, mouse->position().toPoint()));
        pressedIndexPath_.reset();
        // Reads and clears the flag in one step. After a long press the release stops here; if it
        // reached the grid, it could count as a tap on the card just picked, which would unpick it
        // and end the mode.
        return std::exchange(swallowRelease_, false);
    }
    default: return false;
    }
}

void MyProgramsViewController::handleLongPress(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureState::Began || !pressedIndexPath_) return;
    // Set before the attempt to pick, so the release is swallowed even when
    // longPressBeganAtIndexPath declines, as it does when picking is already under way.
    swallowRelease_ = true;
    longPressBeganAtIndexPath(*pressedIndexPath_);
}

}  // namespace kuldar
