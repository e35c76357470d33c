/*
 * Loads the teacher's shared programs through the content manager; cells, paging and error
 * handling are those of the base class.
 */
#include "app/classes/programs/StudentProgramsTeachersDataSource.h"

namespace kuldar {

QFuture<std::optional<StudentProgramsDataSource::ProgramList>> StudentProgramsTeachersDataSource::loadPrograms(StudentContentManager& manager,
                                                                                                      bool refresh) {
    return manager.loadTeacherPrograms(refresh);
}

}  // namespace kuldar
