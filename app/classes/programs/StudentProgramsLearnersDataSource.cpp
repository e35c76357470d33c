/*
 * Loads the learners' list through the content manager; cells, paging and error handling are those
 * of the base class.
 */
#include "app/classes/programs/StudentProgramsLearnersDataSource.h"

namespace kuldar {

QFuture<std::optional<StudentProgramsDataSource::ProgramList>> StudentProgramsLearnersDataSource::loadPrograms(StudentContentManager& manager,
                                                                                                      bool refresh) {
    return manager.loadLearnersPrograms(refresh);
}

}  // namespace kuldar
