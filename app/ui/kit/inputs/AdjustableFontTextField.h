#pragma once

#include "app/ui/kit/base/AdjustableFont.h"
#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

// A text field whose text follows the activity's display mode, from the size its layout gave
// it. Layouts call awakeFromNib() once they have set its font; one made otherwise grows from 0.
class AdjustableFontTextField : public TextField, public AdjustableFont {
    Q_OBJECT
public:
    explicit AdjustableFontTextField(QWidget* parent = nullptr) : TextField(parent) {}

    void awakeFromNib() { origFontSize_ = font().pointSizeF(); }

    double origFontSize() const override { return origFontSize_; }
    void setOrigFontSize(double size) override { origFontSize_ = size; }
    // The size for the mode is worked out now; the font changes on the next turn of the main queue.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override;

private:
    double origFontSize_ = 0;
};

}  // namespace kuldar
