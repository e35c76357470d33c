#pragma once

namespace kuldar {

// Told when the button of one robot type is pressed.
class EditProgramRobotButtonCellDelegate {
public:
    virtual ~EditProgramRobotButtonCellDelegate() = default;
    virtual void robotButtonTapped(int robotType) = 0;
};

}  // namespace kuldar
