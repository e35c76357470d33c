#pragma once

#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

// What the font-adjusting label, button and text field share: the size they were designed with,
// and growing their text from it for the activity's display mode (AdjustableFontShared's rule).
class AdjustableFont {
public:
    virtual ~AdjustableFont() = default;

    virtual double origFontSize() const = 0;
    virtual void setOrigFontSize(double size) = 0;
    virtual void adjustFontSizeFor(CanvasActivityDisplayMode mode) = 0;
};

}  // namespace kuldar
