#pragma once

#include "app/ui/kit/base/AdjustableFont.h"

#include <QFont>

#include <functional>

class QWidget;

namespace kuldar {

// What the adjustable-font views share: the design size (0 until a layout's awakeFromNib takes
// the font's), and how they change their text's size: after the caller's current work (a cell
// finishing its configuration), on the next turn of the main queue, and not at all when the view
// is gone by then.
class AdjustableFontView : public AdjustableFont {
public:
    double origFontSize() const override { return origFontSize_; }
    void setOrigFontSize(double size) override { origFontSize_ = size; }

protected:
    // The rule's size for the mode, from the design size.
    double adjustedSize(CanvasActivityDisplayMode mode) const;
    // Sets the widget's own font to the mode's size later.
    void queueFontSize(QWidget* view, CanvasActivityDisplayMode mode) const;
    static void queue(QWidget* view, std::function<void(QWidget*)> change);
    // The font at `size`; a size of 0 or less leaves it as it is (Qt has no such size).
    static QFont withSize(QFont font, double size);

private:
    double origFontSize_ = 0;
};

}  // namespace kuldar
