#pragma once

#include <memory>

namespace kuldar {

class AssignmentClassModel;
class ClassModel;

// Told when a class button is tapped: a class of the teacher's to assign to, or a class an
// assignment went to, according to what the cell shows.
class AssignButtonDelegate {
public:
    virtual ~AssignButtonDelegate() = default;
    virtual void classSelected(const std::shared_ptr<ClassModel>& /*classModel*/) {}
    virtual void assignmentClassSelected(const std::shared_ptr<AssignmentClassModel>& /*assignmentClass*/) {}
};

}  // namespace kuldar
