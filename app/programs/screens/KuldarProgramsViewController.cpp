/*
 * Feeds the shared program list with its own data source and filter, and decides when another page
 * may be requested. A page needs both the content manager's word that more exist and the consent
 * of `paging_`, which is told the item count at each request.
 */
#include "app/programs/screens/KuldarProgramsViewController.h"

#include "app/analytics/Analytics.h"
#include "app/browse/lists/KuldarProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/programs/screens/ProgramsAddButton.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

KuldarProgramsViewController::KuldarProgramsViewController(QWidget* parent) : ProgramContentCollectionViewController(parent) {
    setObjectName(sceneIdentifier);
    addNewButton_ = ProgramsAddButton::make(this);
    addNewButton_->setHidden(true);
}

ContentCollectionDataSource* KuldarProgramsViewController::setupDataSources() {
    ProgramContentCollectionViewController::setupDataSources();
    // The base setup runs for its effects alone; its returned source is dropped for this one.
    // Without a filter yet, a default FilterModel stands in.
    return new KuldarProgramDataSource(collectionView(), filterModel.value_or(FilterModel()));
}

void KuldarProgramsViewController::setupFilter() {
    // A filter that is already set is kept.
    if (!filterModel) filterModel = FilterModel::initKuldarFilter();
}

bool KuldarProgramsViewController::shouldLoadMoreItems() {
    const ContentCollectionDataSource* source = contentDataSource();
    return ContentManager::sharedInstance().hasMoreKudlarPrograms() && source && paging_.mayAskAt(source->numberOfItems());
}

void KuldarProgramsViewController::loadNextPage() {
    // The count is noted before the base class starts loading, while it still describes the list
    // that prompted the request.
    if (const ContentCollectionDataSource* source = contentDataSource()) paging_.askedAt(source->numberOfItems());
    ProgramContentCollectionViewController::loadNextPage();
}

void KuldarProgramsViewController::refreshDataWithLoadingSection(bool showLoadingSection) {
    // Clearing the guard first keeps counts from the old list from bearing on the refreshed one.
    paging_.reset();
    ProgramContentCollectionViewController::refreshDataWithLoadingSection(showLoadingSection);
}

std::optional<QString> KuldarProgramsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::kuldarPrograms); }

}  // namespace kuldar
