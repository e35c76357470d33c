// Sort and search of ContentCollectionViewController: the sort sheet, the search cover and the
// filter bar's search state.
#include "app/browse/lists/ContentCollectionViewController.h"

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/FilterCoverView.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Animator.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

// Offers one action for each sort option of the filter model and does nothing when there are none.
// Every action holds its own copy of the option, because the sheet stays open after this method
// returns and the model may change by then.
void ContentCollectionViewController::sortTappedDelegate(Button* sender) {
    if (!filterModel || filterModel->sortByArray.isEmpty()) return;
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        Macros::trovString(QStringLiteral("Sort By"), QStringLiteral("Sort options sheet title")), QString(),
        UIAlertController::Style::ActionSheet);
    QPointer<ContentCollectionViewController> self(this);
    for (const SortByModel& option : std::as_const(filterModel->sortByArray)) {
        sheet->addAction(UIAlertAction::actionWithTitle(option.displayName().value_or(QString()), UIAlertAction::Style::Default,
                                                        [self, option](const UIAlertAction&) {
                                                            if (self) self->sortItemSelected(option);
                                                        }));
    }
    sheet->addAction(UIAlertAction::actionWithTitle(Macros::trovString(QStringLiteral("Cancel"), QStringLiteral("Cancel button")),
                                                    UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

void ContentCollectionViewController::showOfflineError() {
    showError(*this, ServerManager::sharedInstance().errorWithCode(offlineErrorCode));
}

// Applies a sort in steps: the filter is set up, the chosen one is copied and edited, and
// sortWithFilterModel stores it and refreshes. When offline it stops after the error, with the
// current choice unchanged.
void ContentCollectionViewController::sortItemSelected(const SortByModel& option) {
    setupFilter();
    if (!isOnline()) {
        showOfflineError();
        return;
    }
    FilterModel chosen = selectedFilterOrDefault();
    QList<SortByModel>& sorts = chosen.sortByArray;
    // The first entry is the sort in force. Picking the same key again keeps the stored entry as
    // it is, though the list still refreshes; another key replaces the whole array with that one
    // option.
    if (sorts.isEmpty() || sorts.first().keyToSort() != option.keyToSort()) sorts = {option};
    sortWithFilterModel(chosen);
}

void ContentCollectionViewController::sortWithFilterModel(const FilterModel& filter) {
    // Stored before the refresh, so that the delegate finds the new choice when it loads.
    setSelectedFilter(filter);
    if (delegate_) delegate_->refreshDataWithLoadingSection(true);
}

void ContentCollectionViewController::searchTappedWithState(quint64 state) {
    // The top-left corner of the list comes into view.
    if (collectionView_) collectionView_->setContentOffset(QPointF(0, 0), true);
    // State 1 locks the list and fades the cover in; every other value unlocks it and fades the
    // cover out.
    setScrollEnabled(state != 1);
    animateCover(state == 1 ? 1 : 0);
}

void ContentCollectionViewController::animateCover(double alpha) {
    QPointer<FilterCoverView> cover(filterCoverView_);
    if (!cover) return;
    // Starts from the current alpha, so a fade that interrupts another does not jump. From 0.4
    // towards 1, a progress of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
    const double from = cover->alpha();
    AnimationOptions options;
    options.duration = searchCoverSeconds;
    Animator::animate(options, [cover, from, alpha](double progress) {
        if (cover) cover->setAlpha(from + (alpha - from) * progress);
    });
}

// Offline, the method leaves before touching anything, so the typed search and its cover stay for
// another try.
void ContentCollectionViewController::searchCommittedWithQuery(const QString& query) {
    if (!isOnline()) {
        showOfflineError();
        return;
    }
    setupFilter();
    FilterModel chosen = selectedFilterOrDefault();
    // An empty query clears the search.
    chosen.keyword = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
    setSelectedFilter(chosen);
    if (filterCoverView_) filterCoverView_->setAlpha(0);
    setScrollEnabled(true);
    if (delegate_) delegate_->refreshDataWithLoadingSection(true);
}

// The cover lies over the filter bar too: a click on the search button commits the search, one
// into the search field goes on editing it, any other closes the search.
void ContentCollectionViewController::filterCoverTapped(QPoint point) {
    FilterReusableView* bar = filterBar();
    QWidget* button = bar ? bar->searchButton() : nullptr;
    if (bar && button && button->parentWidget()) {
        // The button test expects its parent's coordinates: with that parent at (10, 20) in the
        // list, a click at (30, 50) becomes (20, 30).
        const QPoint inButtonParent = button->parentWidget()->mapFrom(this, point);
        if (bar->isTouchUpInsideSearchButton(inButtonParent)) {
            bar->willPerformSearch();
            // Leaves before the reset below, which would close the search as if it had been given
            // up.
            return;
        }
    }
    QWidget* field = bar ? bar->searchTextField() : nullptr;
    if (field && field->parentWidget() && bar->clickInSearchField(field->parentWidget()->mapFrom(this, point))) return;
    resetSearchBar();
}

// Closes the search without changing the filter: the cover goes at once, scrolling returns, and
// the bar is told whether a keyword is still applied.
void ContentCollectionViewController::resetSearchBar() {
    if (filterCoverView_) filterCoverView_->setAlpha(0);
    setScrollEnabled(true);
    if (FilterReusableView* bar = filterBar()) bar->resetSearchBar(hasKeyword());
}

// Hiding the keyboard ends the editing in the same way as a click outside the search field.
void ContentCollectionViewController::keyboardWillHide() { resetSearchBar(); }

// Snaps a list that is scrolled less than the threshold back to the top, keeping its horizontal
// offset. An offset equal to the threshold or beyond it, or an applied keyword, leaves the
// position alone.
void ContentCollectionViewController::scrollFilter() {
    if (!showsFilterBar() || !collectionView_) return;
    if (collectionView_->contentOffset().y() >= scrollFilterThreshold) return;
    if (hasKeyword()) return;
    resetSearchBar();
    collectionView_->setContentOffset(QPointF(collectionView_->contentOffset().x(), 0), false);
}

bool ContentCollectionViewController::hasKeyword() const {
    const FilterModel* chosen = selectedFilter();
    return chosen && chosen->keyword.has_value();
}

}  // namespace kuldar
