#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

#include "app/ui/kit/base/AdjustableFontShared.h"
#include "app/ui/kit/inputs/AdjustableFontChange.h"

namespace kuldar {

void AdjustableFontSolidButton::adjustFontSizeFor(CanvasActivityDisplayMode mode) {
    const double size = AdjustableFontShared::adjustedFontSizeFor(mode, origFontSize_);
    AdjustableFontChange::queue(this, [size](QWidget* view) {
        auto* button = static_cast<AdjustableFontSolidButton*>(view);
        button->setTitleFont(AdjustableFontChange::withSize(button->titleFont(), size));
    });
}

}  // namespace kuldar
