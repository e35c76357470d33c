#pragma once

#include "app/ui/kit/inputs/AdjustableFontView.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

// A solid button whose title follows the activity's display mode, from the size its layout gave
// it. Layouts call awakeFromNib() once they have set its title font; one made otherwise grows
// from 0.
class AdjustableFontSolidButton : public SolidButton, public AdjustableFontView {
    Q_OBJECT
public:
    explicit AdjustableFontSolidButton(QWidget* parent = nullptr) : SolidButton(parent) {}

    void awakeFromNib() { setOrigFontSize(titleFont().pointSizeF()); }
    // The size for the mode is worked out now; the title changes on the next turn of the main queue.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override;
};

}  // namespace kuldar
