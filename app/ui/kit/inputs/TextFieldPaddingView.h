#pragma once

#include <QString>

namespace kuldar {

class Button;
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

    // The eye button of password fields, as the field's right view, shown always: "eye.fill"
    // while the text is hidden, "eye.slash.fill" while it shows; a tap flips between the two.
    static constexpr double passwordToggleSide = 40;
    static inline const QString hiddenTextImageName = QStringLiteral("eye.fill");
    static inline const QString shownTextImageName = QStringLiteral("eye.slash.fill");
    static void enablePasswordToggle(TextField* field);
    // The toggle's tap: flips the field's secure entry and the button's image.
    static void togglePasswordView(TextField* field, Button* toggle);
};

}  // namespace kuldar
