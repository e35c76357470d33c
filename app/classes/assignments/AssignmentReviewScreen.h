#pragma once

#include <memory>

namespace kuldar {

class AssignmentDetailsViewDelegate;
class StudentAssignmentReviewModel;

// The screen a class's student list pushes to review one learner's answers: it is handed what
// the list loaded and the list to tell about an approval or a withdrawal.
class AssignmentReviewScreen {
public:
    virtual ~AssignmentReviewScreen() = default;
    virtual void setupWithStudentReviewModel(const std::shared_ptr<StudentAssignmentReviewModel>& review,
                                             AssignmentDetailsViewDelegate* delegate) = 0;
};

}  // namespace kuldar
