#include "app/ui/kit/inputs/KeyPressesDetector.h"

namespace kuldar {

namespace {

int arrowCode(int key) {
    switch (key) {
    case Qt::Key_Left: return KeyPressesDetector::leftArrow;
    case Qt::Key_Right: return KeyPressesDetector::rightArrow;
    case Qt::Key_Up: return KeyPressesDetector::upArrow;
    case Qt::Key_Down: return KeyPressesDetector::downArrow;
    default: return 0;
    }
}

}  // namespace

int KeyPressesDetector::detect(const QList<KeyPress>& presses) {
    int code = noArrow;
    for (const KeyPress& press : presses) {
        if (press.key == 0) continue;
        const int arrow = arrowCode(press.key);
        // Other systems mark arrow keys as keypad keys and ask for that flag together with shift;
        // X11 and Wayland set no keypad flag on them, so shift alone counts here.
        const int modifier = press.modifiers.testFlag(Qt::ShiftModifier) ? shift : 0;
        code = arrow != 0 ? modifier + arrow : noArrow;
    }
    return code;
}

}  // namespace kuldar
