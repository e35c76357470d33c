/*
 * Stores one colour per enabled state and hands the matching one to ViewQuadrilateral when that
 * state changes; an unset colour is passed on as none.
 */
#include "app/ui/kit/views/StateColorButton.h"

#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

void StateColorButton::setBackgroundColor(std::optional<QColor> color, State state) {
    if (state == Normal) enabledBackgroundColor_ = std::move(color);
    else if (state == Disabled) disabledBackgroundColor_ = std::move(color);
}

void StateColorButton::enabledDidChange() {
    ViewQuadrilateral::setBackgroundColor(this, isEnabled() ? enabledBackgroundColor_ : disabledBackgroundColor_);
}

}  // namespace kuldar
