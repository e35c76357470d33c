#pragma once

#include "app/ui/kit/base/AdjustableFont.h"
#include "app/ui/kit/views/SolidButton.h"

namespace kuldar {

// A solid button whose title follows the activity's display mode, from the size its layout gave
// it. Layouts call awakeFromNib() once they have set its title font; one made otherwise grows
// from 0.
class AdjustableFontSolidButton : public SolidButton, public AdjustableFont {
    Q_OBJECT
public:
    explicit AdjustableFontSolidButton(QWidget* parent = nullptr) : SolidButton(parent) {}

    void awakeFromNib() { origFontSize_ = titleFont().pointSizeF(); }

    double origFontSize() const override { return origFontSize_; }
    void setOrigFontSize(double size) override { origFontSize_ = size; }
    // The size for the mode is worked out now; the title changes on the next turn of the main queue.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override;

private:
    double origFontSize_ = 0;
};

}  // namespace kuldar
