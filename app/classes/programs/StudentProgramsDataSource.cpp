/*
 * Refreshing and paging both go through load, which asks the subclass's loader for a list and
 * hands the outcome to reloadProgramDataWithData. That method updates the shared program list and
 * ends the loading state, on success and on failure alike.
 */
#include "app/classes/programs/StudentProgramsDataSource.h"

#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/platform/FutureEnding.h"

#include <QPointer>

namespace kuldar {

void StudentProgramsDataSource::reloadProgramDataWithData(const ProgramData& data) {
    // Replaced, not appended to, since a load hands over all pages so far: with pages of 20, the
    // second answer holds 40 programs.
    if (const auto* list = std::get_if<ProgramList>(&data)) programs = *list;
    const auto* error = std::get_if<Error>(&data);
    stopLoadingWithError(error ? std::optional<Error>(*error) : std::nullopt, true);
}

std::optional<QFuture<void>> StudentProgramsDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    ProgramContentCollectionDataSource::refreshData(filter, showLoading);
    return load(true);
}

// The load-more spinner goes whatever the outcome: a cancelled page (which changes nothing else
// on the screen) would otherwise leave it turning for good.
void StudentProgramsDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    ProgramContentCollectionDataSource::loadNextPageWithOrder(filter);
    // Set before the load starts, because the end of the load clears it; set afterwards, it would
    // stay on if the load had already ended.
    showLoadingMoreCells = true;
    load(false);
}

QFuture<void> StudentProgramsDataSource::load(bool refresh) {
    return Futures::handleToEnd(
        loadPrograms(StudentContentManager::sharedInstance(), refresh), this,
        [this](const std::optional<ProgramList>& list) {
            showLoadingMoreCells = false;
            // No list becomes the empty variant, which keeps the programs shown and still ends the
            // loading.
            reloadProgramDataWithData(list ? ProgramData(*list) : ProgramData());
        },
        [this](const Error& error) {
            showLoadingMoreCells = false;
            reloadProgramDataWithData(error);
        });
}

int StudentProgramsDataSource::numberOfItemsInSection(CollectionView& collectionView, int section) {
    if (section == filterSection) return 0;
    return ProgramContentCollectionDataSource::numberOfItemsInSection(collectionView, section);
}

CollectionViewCell* StudentProgramsDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The base answers first for the places it has a cell for; a null from it means a program card
    // is to be made here.
    if (CollectionViewCell* cell = ProgramContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* card = qobject_cast<ContentCollectionViewCell*>(collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    if (!card) return new CollectionViewCell;
    if (const ProgramModelPtr program = programAtIndexPath(indexPath)) card->configureForSampleProgram(program, program->favoriteCount() == 0);
    return card;
}

}  // namespace kuldar
