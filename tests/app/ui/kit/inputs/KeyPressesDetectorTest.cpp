/*
 * Checks the code the detector gives for a list of key presses, first with presses built by hand
 * and then with presses read from Qt key events. Both routes must agree, because the detector sees
 * only KeyPress values and not where they came from. The last test stays with the translation step
 * and checks the left and right modifier keys.
 */
#include "app/ui/kit/inputs/KeyPressesDetector.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Two kinds of press after an arrow behave differently. Left followed by the character "a" gives
// 1, because the letter carries a key and overrules the arrow; Left followed by a press with key 0
// gives 2, because that press is passed over.
TEST(KeyPressesDetector, ArrowCodes) {
    struct Case {
        QList<KeyPress> presses;
        int code;
    };
    const Case cases[] = {
        {{}, 1},
        {{KeyPress::special(Qt::Key_Left)}, 2},
        {{KeyPress::special(Qt::Key_Right)}, 4},
        {{KeyPress::special(Qt::Key_Up)}, 8},
        {{KeyPress::special(Qt::Key_Down)}, 16},
        {{KeyPress::special(Qt::Key_Left, Qt::ShiftModifier)}, 34},
        {{KeyPress::special(Qt::Key_Up, Qt::ShiftModifier)}, 40},
        {{KeyPress::special(Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier)}, 48},
        {{KeyPress::special(Qt::Key_Right, Qt::ControlModifier)}, 4},
        {{KeyPress::character(QStringLiteral("w"))}, 1},
        {{KeyPress::character(QStringLiteral("w"), Qt::ShiftModifier)}, 1},
        {{KeyPress::special(0)}, 1},  // a press without key information is skipped
        // The last press that carries a key decides.
        {{KeyPress::special(Qt::Key_Left), KeyPress::special(Qt::Key_Up)}, 8},
        {{KeyPress::special(Qt::Key_Left), KeyPress::character(QStringLiteral("a"))}, 1},
        {{KeyPress::special(Qt::Key_Left), KeyPress::special(0)}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyPressesDetector::detect(c.presses), c.code) << "code " << c.code;
}

TEST(KeyPressesDetector, ReadsQtKeyEvents) {
    // Built without text or scan code, so the arrow and its Shift must be recognised from the key
    // and modifiers alone: 2 + 32 = 34.
    const QKeyEvent shiftLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(KeyPressesDetector::detect({KeyPress::fromEvent(shiftLeft)}), 34);
    const QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(KeyPressesDetector::detect({KeyPress::fromEvent(down)}), 16);
    // Control+W arrives with control character 23 as its text. The press must still read as "w",
    // and as a letter it gives the detector's fallback code 1.
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, QStringLiteral("\x17"));
    const KeyPress press = KeyPress::fromEvent(letter);
    EXPECT_EQ(press.charactersIgnoringModifiers, QStringLiteral("w"));
    EXPECT_EQ(KeyPressesDetector::detect({press}), 1);
}

TEST(KeyPressesDetector, ModifierSidesFromTheXKeyboard) {
    const QKeyEvent rightShift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 62, 0, 0);
    // One event is read twice with only the flag changed, so the flag alone decides whether scan
    // code 62 means the right side.
    EXPECT_EQ(KeyPress::fromEvent(rightShift, true).usage, KeyPress::rightShiftUsage);
    EXPECT_EQ(KeyPress::fromEvent(rightShift, false).usage, KeyPress::leftShiftUsage);
    const QKeyEvent rightControl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 105, 0, 0);
    EXPECT_EQ(KeyPress::fromEvent(rightControl, true).usage, KeyPress::rightControlUsage);
}

}  // namespace
}  // namespace kuldar
