#pragma once

namespace kuldar {

class TextField;

// Empty views that keep the text of a field away from its edges, shown always (also while the
// field is being edited). They take the field's side view on that side.
class TextFieldPaddingView {
public:
    static constexpr double defaultWidth = 15;

    static void addLeftPaddingViewWithWidth(TextField* field, double width);
    static void addRightPaddingViewWithWidth(TextField* field, double width);
    static void addLeftPaddingView(TextField* field) { addLeftPaddingViewWithWidth(field, defaultWidth); }
    static void addRightPaddingView(TextField* field) { addRightPaddingViewWithWidth(field, defaultWidth); }
    static void addLeftRightPaddingView(TextField* field);
};

}  // namespace kuldar
