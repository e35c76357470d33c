#pragma once

#include "app/ui/kit/inputs/AdjustableFontView.h"
#include "app/ui/kit/inputs/Label.h"
#include "app/ui/kit/views/EdgeInsets.h"

namespace kuldar {

// A label whose text follows the activity's display mode (AdjustableFontShared's rule, from the
// size its layout gave it), drawn inside a padding, and shown as a circle or pill when asked.
// Layouts call awakeFromNib() once they have set its font; one made otherwise grows from 0.
class AdjustableFontLabel : public Label, public AdjustableFontView {
    Q_OBJECT
public:
    explicit AdjustableFontLabel(QWidget* parent = nullptr) : Label(parent) {}

    // Takes the font's size as the design size.
    void awakeFromNib() { setOrigFontSize(font().pointSizeF()); }

    // The size for the mode is worked out now; the font changes on the next turn of the main queue.
    void adjustFontSizeFor(CanvasActivityDisplayMode mode) override;

    // Rounded to half its height each time it draws: a circle when square, else a pill.
    bool markCircle() const { return markCircle_; }
    void setMarkCircle(bool mark) { markCircle_ = mark; }
    // The text is drawn this far inside the edges, and the label asks for that much more room.
    EdgeInsets padding() const { return padding_; }
    void setPadding(const EdgeInsets& padding);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool markCircle_ = false;
    EdgeInsets padding_;
};

}  // namespace kuldar
