#pragma once

namespace kuldar {

class EditProgramTextFieldCell;

// Told when the user starts editing a program form's title row.
class EditProgramTextFieldCellDelegate {
public:
    virtual ~EditProgramTextFieldCellDelegate() = default;
    virtual void textFieldCellDidBeginEditing(EditProgramTextFieldCell* cell) = 0;
};

}  // namespace kuldar
