/*
 * Reads the keyboard's frame out of a notice and computes from plain numbers how far to move,
 * keeping no state.
 */
#include "app/ui/kit/controller/KeyboardShift.h"

#include <QRect>

namespace kuldar {

std::optional<QRectF> KeyboardShift::keyboardEndFrame(const QVariantMap& userInfo) {
    const QVariant frame = userInfo.value(keyboardFrameEndUserInfoKey);
    switch (frame.typeId()) {
    case QMetaType::QRectF: return frame.toRectF();
    case QMetaType::QRect: return QRectF(frame.toRect());
    default: return std::nullopt;
    }
}

std::optional<double> KeyboardShift::shift(double fieldBottom, double fieldHeight, double windowHeight, double keyboardHeight) {
    const double keyboardTop = windowHeight - keyboardHeight;
    if (keyboardTop >= fieldBottom) return std::nullopt;
    // Window 800, keyboard 300, field bottom 620 and height 40: the top is 500, so 120 + 40 = 160.
    return fieldBottom - keyboardTop + fieldHeight;
}

}  // namespace kuldar
