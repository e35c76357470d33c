#pragma once

#include "app/content/classes/ClassStudentModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"

#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// What the answer review needs of one learner, put together by the class details as its loads
// finish: the activity's steps with the learner's answers, the program they attached (none when
// none), their row (the same object the class details list shows) and the assignment.
class StudentAssignmentReviewModel {
public:
    const StepList& steps() const { return steps_; }
    void setSteps(StepList steps) { steps_ = std::move(steps); }
    const ProgramModelPtr& program() const { return program_; }
    void setProgram(ProgramModelPtr program) { program_ = std::move(program); }
    const std::shared_ptr<ClassStudentModel>& student() const { return student_; }
    void setStudent(std::shared_ptr<ClassStudentModel> student) { student_ = std::move(student); }
    const std::optional<QString>& assignmentId() const { return assignmentId_; }
    void setAssignmentId(std::optional<QString> identifier) { assignmentId_ = std::move(identifier); }

private:
    StepList steps_;
    ProgramModelPtr program_;
    std::shared_ptr<ClassStudentModel> student_;
    std::optional<QString> assignmentId_;
};

}  // namespace kuldar
