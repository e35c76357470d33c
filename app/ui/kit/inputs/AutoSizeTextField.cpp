/*
 * Reapplies the shrink-to-fit settings after the base class has done its layout.
 */
#include "app/ui/kit/inputs/AutoSizeTextField.h"

namespace kuldar {

void AutoSizeTextField::layoutSubviews() {
    TextField::layoutSubviews();
    setMinimumScaleFactor(shrinkScaleFactor);
    setAdjustsFontSizeToFitWidth(true);
}

}  // namespace kuldar
