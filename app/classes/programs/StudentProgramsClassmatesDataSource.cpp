/*
 * Loads the classmates' programs through the content manager and adds the owner's name to the
 * cards that the base class has already set up.
 */
#include "app/classes/programs/StudentProgramsClassmatesDataSource.h"

#include "app/browse/lists/ContentCollectionViewCell.h"
namespace kuldar {

QFuture<std::optional<StudentProgramsDataSource::ProgramList>> StudentProgramsClassmatesDataSource::loadPrograms(StudentContentManager& manager,
                                                                                                      bool refresh) {
    return manager.loadClassmatesPrograms(refresh);
}

CollectionViewCell* StudentProgramsClassmatesDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    CollectionViewCell* cell = StudentProgramsDataSource::cellForItemAtIndexPath(collectionView, indexPath);
    // The base also returns cells that are not program cards, such as the loading spinner; the
    // cast lets those pass unchanged.
    if (auto* card = qobject_cast<ContentCollectionViewCell*>(cell)) card->configureToDisplayOwnerName();
    return cell;
}

}  // namespace kuldar
