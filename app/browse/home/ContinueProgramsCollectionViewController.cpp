/*
 * Presents the program list as a row inside a cell of a larger page, with HomeRowController
 * supplying the data source and the tie to the cell. A selection goes to HomeRowController first
 * and reaches the program list only when it falls on a program. The row starts no load itself, so
 * its content depends on whoever owns the data source.
 */
#include "app/browse/home/ContinueProgramsCollectionViewController.h"

#include "app/browse/home/ContinueProgramDataSource.h"
#include "app/browse/home/HomeRowController.h"
#include "app/ui/kit/bars/NavButtonId.h"

#include <memory>

namespace kuldar {

ContinueProgramsCollectionViewController::ContinueProgramsCollectionViewController(QWidget* parent) : ProgramContentCollectionViewController(parent) {
    HomeRowController::prepare(*this);
}

std::optional<QList<ProgramModelPtr>> ContinueProgramsCollectionViewController::programs() const {
    // A missing source and one of another kind both give null here, which is reported as no list
    // at all, not as an empty one.
    const auto* source = qobject_cast<const ContinueProgramDataSource*>(contentDataSource());
    if (!source) return std::nullopt;
    return source->programs;
}

// The list's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* ContinueProgramsCollectionViewController::setupDataSources() {
    // This source is deleted on return, so the one handed back must be a different object.
    std::unique_ptr<ContentCollectionDataSource> own(ProgramContentCollectionViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

// The page that owns the data source loads it.
void ContinueProgramsCollectionViewController::refreshDataFromAPI() {}

void ContinueProgramsCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const auto items = programs();
    // Without the row's own kind of source there is no count to tell a program from the see-more
    // card, so the selection is dropped.
    if (!items) return;
    // With three programs and a see-more card, rows 0 to 2 are programs and row 3 has none behind
    // it; it must be handled here, before the program list looks it up.
    if (HomeRowController::handledBeyondItems(indexPath, int(items->size()), navContainerDelegate(), NavButtonId::programs,
                                              NavButtonId::myPrograms))
        return;
    // The check above works with the row's own index path, while the program list is given the
    // converted one; keep the two apart when changing either call.
    ProgramContentCollectionViewController::didSelectItemAtIndexPath(HomeRowController::programIndexPath(indexPath));
}

void ContinueProgramsCollectionViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void ContinueProgramsCollectionViewController::viewDidLoad() {
    ProgramContentCollectionViewController::viewDidLoad();
    // Attaching comes after the base class has finished its own view set-up.
    HomeRowController::attachToCell(*this, *this);
}

}  // namespace kuldar
