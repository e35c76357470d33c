/*
 * Builds KeyPress values, either by hand from a character, a key or a modifier usage, or out of a
 * Qt key event. The one-argument fromEvent only finds out whether the platform's scan codes are
 * the X keyboard's and hands over to the two-argument one, which copies the event's fields and
 * leaves the characters and the modifier's side to the local helpers.
 */
#include "app/ui/kit/inputs/KeyPress.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace kuldar {

namespace {

// The X keyboard's codes of the right-hand modifiers (the left ones are 50 and 37).
constexpr quint32 xkbRightShift = 62;
constexpr quint32 xkbRightControl = 105;

// Without X scan codes the number cannot tell the side, so the left usage stands for both: shift
// with code 62 gives 229 when xkbScanCodes is true and 225 when it is false.
int modifierUsage(int key, quint32 scanCode, bool xkbScanCodes) {
    if (key == Qt::Key_Shift)
        return xkbScanCodes && scanCode == xkbRightShift ? KeyPress::rightShiftUsage : KeyPress::leftShiftUsage;
    if (key == Qt::Key_Control)
        return xkbScanCodes && scanCode == xkbRightControl ? KeyPress::rightControlUsage : KeyPress::leftControlUsage;
    return 0;
}

// Letters are named by their key, not the typed text, so that shift or control held with them
// changes nothing (control with w types a control character).
QString charactersOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(u'a' + (key - Qt::Key_A)));
    return event.text().toLower();
}

}  // namespace

KeyPress KeyPress::character(const QString& characters, Qt::KeyboardModifiers modifiers) {
    KeyPress press;
    const QChar first = characters.isEmpty() ? QChar() : characters.front().toUpper();
    // Only ASCII letters map onto Qt's consecutive letter keys: "w" becomes Key_A + 22. Other
    // text, the empty one included, gives Key_unknown, which is not 0, so KeyPressesDetector still
    // counts the press.
    press.key = first.isLetter() && first.unicode() < 128 ? Qt::Key_A + (first.unicode() - u'A') : Qt::Key_unknown;
    press.charactersIgnoringModifiers = characters;
    press.modifiers = modifiers;
    return press;
}

KeyPress KeyPress::special(int key, Qt::KeyboardModifiers modifiers) {
    KeyPress press;
    press.key = key;
    press.modifiers = modifiers;
    return press;
}

KeyPress KeyPress::modifier(int usage) {
    KeyPress press;
    const bool shift = usage == leftShiftUsage || usage == rightShiftUsage;
    // A usage other than the two shift ones becomes control, so pass one of the four modifier
    // usages.
    press.key = shift ? Qt::Key_Shift : Qt::Key_Control;
    press.usage = usage;
    return press;
}

KeyPress KeyPress::fromEvent(const QKeyEvent& event) {
    const QString platform = QGuiApplication::platformName();
    return fromEvent(event, platform == u"xcb" || platform.startsWith(u"wayland"));
}

KeyPress KeyPress::fromEvent(const QKeyEvent& event, bool xkbScanCodes) {
    KeyPress press;
    press.key = event.key();
    press.charactersIgnoringModifiers = charactersOf(event);
    press.modifiers = event.modifiers();
    press.usage = modifierUsage(event.key(), event.nativeScanCode(), xkbScanCodes);
    press.isAutoRepeat = event.isAutoRepeat();
    return press;
}

}  // namespace kuldar
