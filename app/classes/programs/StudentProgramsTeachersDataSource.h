#pragma once

#include "app/classes/programs/StudentProgramsDataSource.h"

namespace kuldar {

// A class-code learner's list of the programs the teacher shared with the class.
class StudentProgramsTeachersDataSource : public StudentProgramsDataSource {
    Q_OBJECT
public:
    using StudentProgramsDataSource::StudentProgramsDataSource;

protected:
    QFuture<std::optional<ProgramList>> loadPrograms(StudentContentManager& manager, bool refresh) override;
};

}  // namespace kuldar
