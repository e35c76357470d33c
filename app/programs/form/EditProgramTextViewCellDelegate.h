#pragma once

namespace kuldar {

class EditProgramTextViewCell;

// Told when the user starts and ends editing a program form's description row; at the end the
// form measures the row again.
class EditProgramTextViewCellDelegate {
public:
    virtual ~EditProgramTextViewCellDelegate() = default;
    virtual void textViewCellDidBeginEditing(EditProgramTextViewCell* cell) = 0;
    virtual void textViewCellDidFinishEditing(EditProgramTextViewCell* cell) = 0;
};

}  // namespace kuldar
