/*
 * Puts the image on the back button and passes its taps to the weakly held delegate; backButton_
 * must be set before awakeFromNib() runs.
 */
#include "app/ui/kit/cells/TitleHeaderTableViewCell.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

namespace kuldar {

void TitleHeaderTableViewCell::awakeFromNib() {
    backButton_->setImage(ImageColor::templateImage(ImageColor::backImage()), Button::Normal);
}

void TitleHeaderTableViewCell::tappedAtBackButton() {
    if (TitleHeaderTableViewCellDelegate* delegate = delegate_.get()) delegate->didTapAtBackButton();
}

}  // namespace kuldar
