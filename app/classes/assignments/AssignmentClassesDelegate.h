#pragma once

#include <memory>

namespace kuldar {

class ActivityAssignmentModel;
class AssignmentClassModel;
class AssignmentClassesViewController;

// Told what was chosen in an assignment's classes: a class (the popup has closed by then), or the
// assigned activity (the popup stays until the delegate closes it).
class AssignmentClassesDelegate {
public:
    virtual ~AssignmentClassesDelegate() = default;
    virtual void classSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass,
                               const std::shared_ptr<ActivityAssignmentModel>& assignment) = 0;
    virtual void viewActivityForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment,
                                           AssignmentClassesViewController* popup) = 0;
};

}  // namespace kuldar
