/*
 * Shows the featured activities as a row whose data source is supplied from outside the row.
 * HomeRowController prepares the row at construction, hands over the source and ties the row to
 * its cell once the view has loaded. The base list controller opens the activities, after the rows
 * past the last one have been dealt with.
 */
#include "app/browse/home/FeaturedActivitiesCollectionViewController.h"

#include "app/browse/home/FeaturedActivityDataSource.h"
#include "app/browse/home/HomeRowController.h"
#include "app/ui/kit/bars/NavButtonId.h"

#include <memory>

namespace kuldar {

FeaturedActivitiesCollectionViewController::FeaturedActivitiesCollectionViewController(QWidget* parent) : ActivityContentCollectionViewController(parent) {
    HomeRowController::prepare(*this);
}

std::optional<QList<ActivityModelPtr>> FeaturedActivitiesCollectionViewController::activities() const {
    // The cast fails for a null source as well as for one of another kind. Both give nullopt,
    // which differs from an empty list.
    const auto* source = qobject_cast<const FeaturedActivityDataSource*>(contentDataSource());
    if (!source) return std::nullopt;
    return source->activities;
}

// The list's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* FeaturedActivitiesCollectionViewController::setupDataSources() {
    // The pointer destroys the base's source on return, after dataSourceFor has run.
    std::unique_ptr<ContentCollectionDataSource> own(ActivityContentCollectionViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

// The page that owns the data source loads it.
void FeaturedActivitiesCollectionViewController::refreshDataFromAPI() {}

void FeaturedActivitiesCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const auto items = activities();
    if (!items) return;
    // With 9 activities the see-more card is at row 9, one past the last index, so a handled path
    // must return before the base list sees it.
    if (HomeRowController::handledBeyondItems(indexPath, int(items->size()), navContainerDelegate(), NavButtonId::activities,
                                              NavButtonId::kuldarActivities))
        return;
    ActivityContentCollectionViewController::didSelectItemAtIndexPath(indexPath);
}

void FeaturedActivitiesCollectionViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void FeaturedActivitiesCollectionViewController::viewDidLoad() {
    ActivityContentCollectionViewController::viewDidLoad();
    HomeRowController::attachToCell(*this, *this);
}

}  // namespace kuldar
