#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// How far a screen must move so that a text field clears an on-screen keyboard, from the
// keyboard's will-show notice. The desktop has no on-screen keyboard; the rule stands ready for
// input methods that announce one in the same way.
class KeyboardShift {
public:
    // The user-info key of the keyboard's frame once it is shown (a QRect or QRectF, in the
    // window's coordinates).
    static inline const QString keyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
    // The notices of a keyboard about to show and about to hide.
    static inline const QString keyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString keyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");

    // The keyboard's frame in the notice, none without one (or with something else there).
    static std::optional<QRectF> keyboardEndFrame(const QVariantMap& userInfo);

    // With the keyboard's top at the window's height less the keyboard's: when it is above the
    // field's bottom, the overlap plus one field height of room; none when the keyboard's top is
    // at or below the field's bottom. It depends on nothing moved so far, so a repeated notice
    // gives the same shift.
    static std::optional<double> shift(double fieldBottom, double fieldHeight, double windowHeight, double keyboardHeight);
};

}  // namespace kuldar
