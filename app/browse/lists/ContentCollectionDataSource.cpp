/*
 * Drives a content list's state: which sections exist, which state cell stands in for the items
 * and what the filter bar shows. A load starts in refreshData, which takes over the filter and may
 * show the loading cell, and ends in stopLoadingWithError or, for a further page,
 * stopLoadingMoreWithError. These only set flags and texts; the list reads them through the
 * section, item count and cell methods at its next reload. The flags are shared by the counts and
 * the cells, so a change to a condition in one has to be made in the other. Filter and sort events
 * for analytics are built from the same filter model.
 */
#include "app/browse/lists/ContentCollectionDataSource.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/browse/lists/SignInRequiredCollectionViewCell.h"
#include "app/content/service/ServerManager.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

namespace {

// Robot types that name no robot a user would know.
constexpr int noRobotType = 0;
constexpr int unknownRobotType = 11;

// Gives the list a factory that makes a new cell of type T from its nib at each call.
template <typename T>
CollectionView::CellFactory stateCell() {
    return [] { return ReusableCell::instantiateFromNib<T>(); };
}

// The nib's objects are made without an owner, so they are cleaned up here. The bar is taken out
// of the list first; left in, it would be deleted with the rest before it is returned.
CollectionViewCell* filterBarFromNib() {
    const std::optional<Nib> nib = Nib::nibWithNibName(FilterReusableView::nibName);
    if (!nib) return nullptr;
    QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
    auto* bar = objects.isEmpty() ? nullptr : qobject_cast<FilterReusableView*>(objects.takeFirst());
    qDeleteAll(objects);
    return bar;
}

// The key is a pointer to a member of PropertyKey. When analytics has no word for it the property
// is left out, and the event still goes with the others.
void putProperty(QVariantMap& properties, std::optional<QString> PropertyKey::*key, const QVariant& value) {
    if (const std::optional<QString> name = Analytics::word(key)) properties.insert(*name, value);
}

}  // namespace

ContentCollectionDataSource::ContentCollectionDataSource(CollectionView* collectionView, QObject* parent) : QObject(parent) {
    if (collectionView) setupWithCollectionView(collectionView);
}

// Passing null forgets the list and registers nothing, so setup can also happen later than
// construction.
void ContentCollectionDataSource::setupWithCollectionView(CollectionView* collectionView) {
    collectionView_ = collectionView;
    if (!collectionView) return;
    collectionView->setDataSource(this);
    collectionView->registerClass(filterViewIdentifier, filterBarFromNib);
    collectionView->registerClass(LoadingCollectionViewCell::reuseIdentifier, stateCell<LoadingCollectionViewCell>());
    collectionView->registerClass(EmptyCollectionViewCell::reuseIdentifier, stateCell<EmptyCollectionViewCell>());
    collectionView->registerClass(SignInRequiredCollectionViewCell::reuseIdentifier, stateCell<SignInRequiredCollectionViewCell>());
}

std::optional<QFuture<void>> ContentCollectionDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    // Cleared first, so an error below the old items does not outlast the start of a new load.
    loadMoreError_.reset();
    if (showLoading) startLoading();
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    filterModel = filter;
    return std::nullopt;
}

// The pull-to-refresh spinner ends here because the loading cell takes over. showEmptySection may
// still be set from the last load; cellForItemAtIndexPath tests the loading flag first, so the
// spinner wins.
void ContentCollectionDataSource::startLoading() {
    if (ContentRefreshDelegate* refresh = contentRefreshDelegate_.get()) refresh->endRefreshing();
    showLoadingSection = true;
    if (collectionView_) collectionView_->reloadData();
}

bool ContentCollectionDataSource::isReloading() const {
    const ContentRefreshDelegate* refresh = contentRefreshDelegate_.get();
    return refresh && refresh->isRefreshing();
}

// Only stores the state; nothing changes on screen until the list reloads.
void ContentCollectionDataSource::showEmptyCell(const QString& title, const QString& message, const Image& image) {
    emptyCellTitle = title;
    emptyCellMessage = message;
    emptyCellImage = image;
    showEmptySection = true;
}

// True guarantees that both filterModel and its keyword are set, which filterBarCell relies on
// when it dereferences them.
bool ContentCollectionDataSource::hasKeyword() const { return filterModel && filterModel->keyword && !filterModel->keyword->isEmpty(); }

// Tries three outcomes in order: offline with nothing listed, an error, then success. For example,
// offline with showNoInternet set, no items and a failed request gives the no-internet cell; with
// 5 items listed the same failure gives the error cell, which stands in place of all 5.
void ContentCollectionDataSource::stopLoadingWithError(const std::optional<Error>& givenError, bool reloadCollectionView) {
    // A cancelled load ends as one that brought nothing new: its spinner goes, with no error.
    const std::optional<Error> error = givenError && givenError->code() == cancelledErrorCode ? std::nullopt : givenError;
    // A list that follows its store reloads at every change: that keeps a next page's error.
    if (error || showLoadingSection || showLoadingMoreCells) loadMoreError_.reset();
    // Cleared only after the test above has read them. Earlier, the end of a load would look like
    // a plain store change and keep the old error.
    showLoadingSection = false;
    showLoadingMoreCells = false;
    // The bar is allowed again by default. Only the branch without an error hides it, when
    // hideSignedOutFilter is set, so the no-internet and error cells keep the bar.
    tempHideFilter = false;
    // The injected check is used when there is one; an empty std::function falls back to the
    // shared server manager.
    const bool online = isOnline_ ? isOnline_() : ServerManager::sharedInstance().isOnline();
    if (!online && showNoInternet && numberOfItems() == 0) {
        showEmptyCell(Macros::trovString(QStringLiteral("No Internet Connection")),
                      Macros::trovString(QStringLiteral("Check your connection and pull to refresh.")), {});
    } else if (error) {
        const QString message = error->message().isEmpty() ? Macros::trovString(QStringLiteral("An unexpected error has occurred."))
                                                           : error->message();
        showEmptyCell(Macros::trovString(QStringLiteral("Error")), message, {});
    } else {
        showEmptySection = false;
        if (numberOfItems() == 0) {
            // An empty result is blamed on the filter only if something narrowed the list. With
            // filterCount 0 and a keyword the user is told to try another filter; with neither,
            // the list's own empty texts are shown, and noResultsTitle fills in for a missing
            // emptyTitle.
            if (filterCount != 0 || hasKeyword())
                showEmptyCell(noResultsTitle, Macros::trovString(QStringLiteral("Try a different filter")), {});
            else
                showEmptyCell(emptyTitle.isEmpty() ? noResultsTitle : emptyTitle, emptyMessage, emptyImage);
        }
        tempHideFilter = hideSignedOutFilter;
    }
    // Comes after the choice above so that it overrides every branch, the error and no-internet
    // cells included.
    if (alwaysHidesEmptySection()) showEmptySection = false;
    if (ContentRefreshDelegate* refresh = contentRefreshDelegate_.get()) refresh->addRefreshControl();
    // A caller that passes false has to reload the list itself before the new state shows.
    if (reloadCollectionView) reloadLater();
}

void ContentCollectionDataSource::stopLoadingMoreWithError(const Error& error) {
    // With no items, or with a state cell in their place, there is nothing for the error to stand
    // below, so the failure is treated as that of a whole load.
    if (numberOfItems() == 0 || showEmptySection) return stopLoadingWithError(error, true);
    showLoadingMoreCells = false;
    // Returns before a message is stored; the reload takes the spinner away.
    if (error.code() == cancelledErrorCode) return reloadLater();
    loadMoreError_ = error.message().isEmpty() ? Macros::trovString(QStringLiteral("An unexpected error has occurred.")) : error.message();
    reloadLater();
}

// Posting lets the current call finish before the list asks for counts and cells. The closure
// holds a guarded pointer to the list and not this object, so either may be destroyed before it
// runs.
void ContentCollectionDataSource::reloadLater() {
    QPointer<CollectionView> list = collectionView_;
    MainQueue::shared().post([list] {
        if (list) list->reloadData();
    });
}

// Only the first sort value names the order; an empty list, like a null filter, gives none.
std::optional<QString> ContentCollectionDataSource::getSortNameFromFilter(const FilterModel* filter) {
    if (!filter || filter->sortByArray.isEmpty()) return std::nullopt;
    return filter->sortByArray.first().displayName();
}

// Two filter values, a selected robot and a non-empty program type count as 2 + 1 + 1 = 4. The
// sort order and keyword are not counted, which is why stopLoadingWithError asks hasKeyword as
// well.
qint64 ContentCollectionDataSource::getfilterCountFromFilter(const FilterModel* filter) {
    if (!filter) return 0;
    return filter->filterByArray.size() + (filter->robotSelected ? 1 : 0) +
           (filter->programType && !filter->programType->isEmpty() ? 1 : 0);
}

// The activity and program variants differ only in the event name they hand to the shared methods.
void ContentCollectionDataSource::activityFilterApplied(const FilterModel* filter, const std::optional<QString>& category) const {
    analyticsFilterApplied(filter, category, Analytics::word(&EventName::activityFilterApplied));
}

void ContentCollectionDataSource::programFilterApplied(const FilterModel* filter, const std::optional<QString>& category) const {
    analyticsFilterApplied(filter, category, Analytics::word(&EventName::programFilterApplied));
}

void ContentCollectionDataSource::activitySortApplied(const FilterModel* filter, const std::optional<QString>& category) const {
    analyticsSortApplied(filter, category, Analytics::word(&EventName::activitySortApplied));
}

void ContentCollectionDataSource::programSortApplied(const FilterModel* filter, const std::optional<QString>& category) const {
    analyticsSortApplied(filter, category, Analytics::word(&EventName::programSortApplied));
}

// One property set, its filter type rewritten before each event of the series.
void ContentCollectionDataSource::analyticsFilterApplied(const FilterModel* filter, const std::optional<QString>& category,
                                                         const std::optional<QString>& eventName) const {
    // Also the null check: a null filter counts 0, so the code below may dereference it.
    if (getfilterCountFromFilter(filter) == 0) return;
    QVariantMap properties;
    if (category) putProperty(properties, &PropertyKey::category, *category);
    AnalyticsManager& analytics = AnalyticsManager::sharedInstance();
    for (const FilterByModel& value : filter->filterByArray) {
        // Inserting under the same key replaces the previous value, while the category stays for
        // the whole series. A value without a display name is sent as empty text.
        putProperty(properties, &PropertyKey::filterType, value.displayName().value_or(QString()));
        analytics.trackEvent(eventName, properties);
    }
    if (filter->programType) {
        putProperty(properties, &PropertyKey::filterType, *filter->programType);
        analytics.trackEvent(eventName, properties);
    }
    if (filter->robotSelected) {
        // The identifier is first mapped to a type. Type 0 or 11 is reported with the analytics
        // word for unknown, any other type with its robot string.
        const int type = RobotTypeDictionary::robotTypeForIdentifier(int(*filter->robotSelected));
        const QString robot = type == noRobotType || type == unknownRobotType
                                  ? Analytics::word(&PropertyValue::unknown).value_or(QString())
                                  : RobotTypeDictionary::robotStringForType(type);
        putProperty(properties, &PropertyKey::filterType, robot);
        analytics.trackEvent(eventName, properties);
    }
}

void ContentCollectionDataSource::analyticsSortApplied(const FilterModel* filter, const std::optional<QString>& category,
                                                       const std::optional<QString>& eventName) const {
    QVariantMap properties;
    if (category) putProperty(properties, &PropertyKey::category, *category);
    // A null filter or one without a sort is accepted here: the event is still sent, without a
    // sort value.
    if (const std::optional<QString> sort = getSortNameFromFilter(filter)) putProperty(properties, &PropertyKey::sortValue, *sort);
    AnalyticsManager::sharedInstance().trackEvent(eventName, properties);
}

// The sign-in cell has this object as its delegate, and the request is passed on from here. Once
// the owner's delegate is gone, a tap does nothing.
void ContentCollectionDataSource::goToSignInScreen() {
    if (GoToSignInDelegate* delegate = goToSignInDelegate_.get()) delegate->goToSignInScreen();
}

// The third section exists only while it has a cell to show, under the same condition as its item
// count below.
int ContentCollectionDataSource::numberOfSectionsInCollectionView(CollectionView&) { return showLoadingMoreCells || loadMoreError_ ? 3 : 2; }

int ContentCollectionDataSource::numberOfItemsInSection(CollectionView&, int section) {
    switch (section) {
    case filterSection: return needFilter && !tempHideFilter ? 1 : 0;
    // One state cell stands for the whole section: with 40 items and showEmptySection set the
    // count is 1, and the items stay stored for later.
    case contentSection: return showLoadingSection || showEmptySection ? 1 : numberOfItems();
    case loadMoreSection: return showLoadingMoreCells || loadMoreError_ ? 1 : 0;
    default: return 0;
    }
}

// The tests mirror numberOfItemsInSection. An index path counted there for the bar or a state cell
// has to match a branch here, or the list gets no cell for it.
CollectionViewCell* ContentCollectionDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (indexPath.section == filterSection && needFilter && !tempHideFilter) return filterBarCell(collectionView, indexPath);
    // One kind of cell serves both the first load and a further page. The spinner is tested before
    // the load-more error, so it wins if both are set.
    if ((indexPath.section == contentSection && showLoadingSection) || (indexPath.section == loadMoreSection && showLoadingMoreCells)) {
        // The static_cast relies on setupWithCollectionView having registered this type under this
        // identifier; the same holds for the other cells below.
        auto* cell = static_cast<LoadingCollectionViewCell*>(collectionView.dequeueReusableCell(LoadingCollectionViewCell::reuseIdentifier, indexPath));
        if (!cell) return nullptr;
        if (cell->cardBackground()) cell->cardBackground()->hide();
        if (cell->activitySpinner()) cell->activitySpinner()->startAnimating();
        return cell;
    }
    if (indexPath.section == loadMoreSection && loadMoreError_) {
        auto* cell = static_cast<EmptyCollectionViewCell*>(collectionView.dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath));
        if (cell) cell->configureWithTitleLabel(Macros::trovString(QStringLiteral("Error")), *loadMoreError_);
        return cell;
    }
    if (indexPath.section == contentSection && showEmptySection) {
        // Required sign-in replaces whatever the empty cell would say, including an error or
        // no-internet text.
        if (logInRequired) {
            auto* cell = static_cast<SignInRequiredCollectionViewCell*>(
                collectionView.dequeueReusableCell(SignInRequiredCollectionViewCell::reuseIdentifier, indexPath));
            // The cell reports to this object and not to the owner, so a delegate set later is
            // still found at the tap.
            if (cell) cell->setGoToSignInDelegate(this);
            return cell;
        }
        auto* cell = static_cast<EmptyCollectionViewCell*>(collectionView.dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath));
        if (cell) cell->configureWithTitleLabel(emptyCellTitle, emptyCellMessage);
        return cell;
    }
    // Reached for ordinary items: a concrete list can call this method first and make its own cell
    // when it gets null.
    return nullptr;
}

// The bar may have been used before, so both the count and the search field are set in either case
// and no old value stays visible.
CollectionViewCell* ContentCollectionDataSource::filterBarCell(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* bar = static_cast<FilterReusableView*>(collectionView.dequeueReusableCell(filterViewIdentifier, indexPath));
    if (!bar) return nullptr;
    bar->setFilterDelegateId(delegate_.get());
    if (bar->sortButton()) bar->sortButton()->setTitle(selectedSortName, Button::Normal);
    // The badge is hidden at 0, and its text is written only from 1 up.
    if (bar->filterCountView()) bar->filterCountView()->setHidden(filterCount < 1);
    if (bar->filterCount() && filterCount >= 1) bar->filterCount()->setText(QString::number(filterCount));
    if (hasKeyword()) {
        bar->resetSearchBar(true);
        bar->setSearchTerm(*filterModel->keyword);
    } else {
        // Without a keyword the search field is reset too, otherwise a reused bar could keep the
        // last term.
        bar->resetSearchBar(false);
    }
    bar->hideRefreshButton(isSyncingData);
    return bar;
}

}  // namespace kuldar
