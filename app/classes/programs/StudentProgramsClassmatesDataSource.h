#pragma once

#include "app/classes/programs/StudentProgramsDataSource.h"

namespace kuldar {

// A class-code learner's list of the programs classmates shared with the class, each card with its owner's name.
class StudentProgramsClassmatesDataSource : public StudentProgramsDataSource {
    Q_OBJECT
public:
    using StudentProgramsDataSource::StudentProgramsDataSource;

    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
protected:
    QFuture<std::optional<ProgramList>> loadPrograms(StudentContentManager& manager, bool refresh) override;
};

}  // namespace kuldar
