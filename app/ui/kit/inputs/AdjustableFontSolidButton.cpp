#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

namespace kuldar {

void AdjustableFontSolidButton::adjustFontSizeFor(CanvasActivityDisplayMode mode) {
    // The size is fixed now, but the font is read when the change runs, so a newer face survives.
    queue(this, [size = adjustedSize(mode)](QWidget* view) {
        auto* button = static_cast<AdjustableFontSolidButton*>(view);
        button->setTitleFont(withSize(button->titleFont(), size));
    });
}

}  // namespace kuldar
