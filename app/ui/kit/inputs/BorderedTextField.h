#pragma once

#include "app/ui/kit/inputs/TextField.h"

namespace kuldar {

// A text field for bordered frames: its text keeps 15 points from the left and right edges, and
// 23 from the right while editing, so that the text never runs into the frame's rounded corners.
class BorderedTextField : public TextField {
    Q_OBJECT
public:
    static constexpr int horizontalInset = 15;
    static constexpr int editingTrailingInset = 23;

    explicit BorderedTextField(QWidget* parent = nullptr) : TextField(parent) {}

    // Where the text is drawn within the bounds, when not editing and while editing.
    static QRect textRectForBounds(const QRect& bounds);
    static QRect editingRectForBounds(const QRect& bounds);

protected:
    void layoutSubviews() override;
};

}  // namespace kuldar
