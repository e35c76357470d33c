#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

namespace kuldar {

// One hardware key press or release: which key, the characters it types without modifiers, the
// modifiers held with it, and for the shift and control keys which side of the keyboard they are
// on (as keyboard usage codes). Qt does not tell left and right modifiers apart portably, so
// fromEvent decodes them where the platform allows; tests build presses directly.
struct KeyPress {
    // Keyboard usage codes of the modifier keys.
    static constexpr int leftControlUsage = 224;
    static constexpr int leftShiftUsage = 225;
    static constexpr int rightControlUsage = 228;
    static constexpr int rightShiftUsage = 229;

    int key = 0;  // Qt::Key; 0 when the press carries no key information
    QString charactersIgnoringModifiers;
    Qt::KeyboardModifiers modifiers;
    int usage = 0;  // one of the modifier usages above, else 0
    // A press the system repeats while the key is held (and, on X11, the release paired with it).
    bool isAutoRepeat = false;

    // A key typing `characters` ("w"), or an arrow or other key by its Qt::Key.
    static KeyPress character(const QString& characters, Qt::KeyboardModifiers modifiers = {});
    static KeyPress special(int key, Qt::KeyboardModifiers modifiers = {});
    static KeyPress modifier(int usage);

    // Reads a Qt key event. On X11 and Wayland the native scan codes name the modifier's side;
    // elsewhere both sides count as the left key.
    static KeyPress fromEvent(const QKeyEvent& event);
    // The same, saying whether the event's scan codes are the X keyboard's.
    static KeyPress fromEvent(const QKeyEvent& event, bool xkbScanCodes);
};

}  // namespace kuldar
