/*
 * Centres the submit button's title, passes its tap to the delegate and recolours the container
 * behind it.
 */
#include "app/ui/kit/cells/ButtonTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

// The submit button must be connected by now, as it is used here without a null check.
void ButtonTableViewCell::awakeFromNib() { submitButton_->setTitleAlignment(Qt::AlignCenter); }

void ButtonTableViewCell::tappedAtSubmitButton() {
    if (ButtonTableViewCellDelegate* delegate = delegate_.get()) delegate->didTapAtSubmitButton();
}

void ButtonTableViewCell::updateButtonContainerView(bool enabled) {
    const QColor colour = enabled ? TrovColor::quevStudentLightBlue() : TrovColor::quevGray();
    ViewQuadrilateral::setBackgroundColor(buttonContainerView_, colour);
}

}  // namespace kuldar
