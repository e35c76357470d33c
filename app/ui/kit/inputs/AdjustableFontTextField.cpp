#include "app/ui/kit/inputs/AdjustableFontTextField.h"

#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/inputs/AdjustableFontChange.h"

namespace kuldar {

void AdjustableFontTextField::adjustFontSizeFor(CanvasActivityDisplayMode mode) {
    const double size = AdjustableFontShared::adjustedFontSizeFor(mode, origFontSize_);
    AdjustableFontChange::queue(this, [size](QWidget* view) { view->setFont(AdjustableFontChange::withSize(view->font(), size)); });
}

}  // namespace kuldar
