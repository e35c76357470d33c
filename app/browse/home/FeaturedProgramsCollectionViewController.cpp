/*
 * Shows the featured programs as a row whose data source is supplied from outside the row.
 * HomeRowController prepares the row at construction, hands over the source and ties the row to
 * its cell once the view has loaded. The base list controller opens a program, once the index path
 * has been converted for it.
 */
#include "app/browse/home/FeaturedProgramsCollectionViewController.h"

#include "app/browse/home/FeaturedProgramDataSource.h"
#include "app/browse/home/HomeRowController.h"
#include "app/ui/kit/bars/NavButtonId.h"

#include <memory>

namespace kuldar {

FeaturedProgramsCollectionViewController::FeaturedProgramsCollectionViewController(QWidget* parent) : ProgramContentCollectionViewController(parent) {
    HomeRowController::prepare(*this);
}

std::optional<QList<ProgramModelPtr>> FeaturedProgramsCollectionViewController::programs() const {
    // A null source fails the cast just as one of another kind does. The caller gets nullopt then,
    // and an empty list only from a source that holds no programs.
    const auto* source = qobject_cast<const FeaturedProgramDataSource*>(contentDataSource());
    if (!source) return std::nullopt;
    return source->programs;
}

// The list's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* FeaturedProgramsCollectionViewController::setupDataSources() {
    // The base's source lives until the return, so it is still there while dataSourceFor runs.
    std::unique_ptr<ContentCollectionDataSource> own(ProgramContentCollectionViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

// The page that owns the data source loads it.
void FeaturedProgramsCollectionViewController::refreshDataFromAPI() {}

void FeaturedProgramsCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const auto items = programs();
    if (!items) return;
    if (HomeRowController::handledBeyondItems(indexPath, int(items->size()), navContainerDelegate(), NavButtonId::programs,
                                              NavButtonId::kuldarPrograms))
        return;
    // The base list is given the path that programIndexPath returns, not the strip's own.
    ProgramContentCollectionViewController::didSelectItemAtIndexPath(HomeRowController::programIndexPath(indexPath));
}

void FeaturedProgramsCollectionViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void FeaturedProgramsCollectionViewController::viewDidLoad() {
    ProgramContentCollectionViewController::viewDidLoad();
    HomeRowController::attachToCell(*this, *this);
}

}  // namespace kuldar
