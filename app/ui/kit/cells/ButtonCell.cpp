/*
 * Passes a press on the button to the delegate along with the cell, and rounds the button again at
 * each layout.
 */
#include "app/ui/kit/cells/ButtonCell.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

void ButtonCell::buttonPressed() {
    if (ButtonCellDelegate* delegate = delegate_.get()) delegate->buttonPressed(this);
}

void ButtonCell::layoutSubviews() {
    if (button_) ViewQuadrilateral::makeRounded(button_);
}

}  // namespace kuldar
