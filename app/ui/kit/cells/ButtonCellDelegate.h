#pragma once

namespace kuldar {

class ButtonCell;

// Told of a tap on a ButtonCell's button; the owner finds the item from the cell.
class ButtonCellDelegate {
public:
    virtual ~ButtonCellDelegate() = default;
    virtual void buttonPressed(ButtonCell* cell) = 0;
};

}  // namespace kuldar
