/*
 * Lays out one full-width row under a header for each section of a data source given from outside.
 * setupForCategory stores both inputs: the category later yields the filter, and the source is
 * what setupDataSources hands back in place of the base class's own. The grid's display events
 * drive the pagers: an appearing row is given this page as parent, and a leaving row has its pager
 * removed. Paging asks the same source whether more activities exist.
 */
#include "app/browse/home/ActivityPremiumViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/home/ActivityPremiumCollectionViewCell.h"
#include "app/browse/home/ActivityPremiumDataSource.h"
#include "app/browse/home/ActivityPremiumHeaderReusableView.h"
#include "app/ui/screens/ContentCellSize.h"

namespace kuldar {

ActivityPremiumViewController::ActivityPremiumViewController(QWidget* parent) : ActivityContentCollectionViewController(parent) {
    CollectionView* grid = collectionView();
    grid->registerClass<ActivityPremiumCollectionViewCell>(ActivityPremiumDataSource::rowIdentifier);
    grid->registerClassForSupplementaryView(CollectionView::elementKindSectionHeader, ActivityPremiumDataSource::headerIdentifier,
                                            [] { return new ActivityPremiumHeaderReusableView; });
}

void ActivityPremiumViewController::viewDidLoad() {
    ActivityContentCollectionViewController::viewDidLoad();
    collectionView()->reloadData();
}

ActivityPremiumDataSource* ActivityPremiumViewController::externalDataSource() const { return externalDataSource_; }

void ActivityPremiumViewController::setupForCategory(const CorvaneCategoryModel& category, ActivityPremiumDataSource* dataSource) {
    category_ = category;
    // Held through a QPointer and not owned, so it reads as null once the source is destroyed.
    externalDataSource_ = dataSource;
}

// The curriculum page's source, bound from now on to this page's grid.
ContentCollectionDataSource* ActivityPremiumViewController::setupDataSources() {
    // The base set-up still runs, but its result is dropped in favour of the given source.
    ActivityContentCollectionViewController::setupDataSources();
    return externalDataSource_;
}

bool ActivityPremiumViewController::shouldLoadMoreItems() { return externalDataSource_ && externalDataSource_->hasMoreActivities(); }

std::optional<QString> ActivityPremiumViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::premiumActivities); }

void ActivityPremiumViewController::setupFilter() {
    // A filter already present is kept, so a repeated call does not reset it.
    if (filterModel) return;
    filterModel = FilterModel::initPremiumActivitiesFilterWithCategory(category_.slug);
    filterModel->selectedFilter = std::make_shared<FilterModel>(*filterModel);
}

void ActivityPremiumViewController::trackAnalyticsFor(const ActivityModelPtr& activity) {
    const std::optional<QString> activityId = Analytics::word(&PropertyKey::activityId);
    QVariantMap properties;
    // Without a key name or an activity the event still goes out, only with no properties.
    if (activityId && activity) properties.insert(*activityId, activity->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityPremiumViewed), properties);
}

// A whole card's height, and the room the pager leaves around its cards.
std::optional<QSizeF> ActivityPremiumViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    const double card =
        ContentCellSize::contentCellSize(collectionView, ContentCellSize::defaultContentCellTargetWidth(), minimumCardsPerRow).height();
    // A 400 wide grid and a 180 high card give a row of 400 - 2 * 10 = 380 by 180 + 20 = 200.
    return QSizeF(collectionView.width() - 2 * sectionSideInset, card + pagerInsets);
}

std::optional<EdgeInsets> ActivityPremiumViewController::insetForSectionAtIndex(CollectionView&, int) {
    // The side insets are the ones taken off the row's width above, so row and insets together
    // fill the grid's width exactly.
    return EdgeInsets{0, sectionSideInset, 0, sectionSideInset};
}

std::optional<double> ActivityPremiumViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return rowSpacing; }

std::optional<QSizeF> ActivityPremiumViewController::referenceSizeForHeaderInSection(CollectionView& collectionView, int) {
    return QSizeF(collectionView.width(), headerHeight);
}

std::optional<QSizeF> ActivityPremiumViewController::referenceSizeForFooterInSection(CollectionView& collectionView, int) {
    return QSizeF(collectionView.width(), 0);
}

void ActivityPremiumViewController::willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) {
    ActivityContentCollectionViewController::willDisplayCell(collectionView, cell, indexPath);
    // Cells other than activity rows fail the cast and are passed over.
    if (auto* row = qobject_cast<ActivityPremiumCollectionViewCell*>(&cell)) row->addViewControllerTo(this);
}

void ActivityPremiumViewController::didEndDisplayingCell(CollectionView&, CollectionViewCell& cell, const IndexPath&) {
    if (auto* row = qobject_cast<ActivityPremiumCollectionViewCell*>(&cell)) row->removeViewController();
}

}  // namespace kuldar
