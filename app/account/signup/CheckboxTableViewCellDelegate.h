#pragma once

namespace kuldar {

class Button;
class CheckboxTableViewCell;

// Told of every tap on a CheckboxTableViewCell's check box, after its checked state changed.
class CheckboxTableViewCellDelegate {
public:
    virtual ~CheckboxTableViewCellDelegate() = default;
    virtual void didTapAtCheckBoxButton(Button& checkBoxButton, CheckboxTableViewCell& cell) = 0;
};

}  // namespace kuldar
