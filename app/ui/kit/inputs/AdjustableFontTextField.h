#pragma once

#include "app/ui/kit/inputs/AdjustableFontView.h"
#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

// A text field whose text follows the activity's display mode, from the size its layout gave
// it. Layouts call awakeFromNib() once they have set its font; one made otherwise grows from 0.
class AdjustableFontTextField : public TextField, public AdjustableFontView {
    Q_OBJECT
public:
    explicit AdjustableFontTextField(QWidget* parent = nullptr);

    void awakeFromNib() { setOrigFontSize(font().pointSizeF()); }
    // The size for the mode is worked out now; the font changes on the next turn of the main queue.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override { queueFontSize(this, mode); }
};

}  // namespace kuldar
