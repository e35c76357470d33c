/*
 * Checks how Qt key events become KeyPress values and how a list of those becomes one numeric
 * code. The first half covers the translation: which side a modifier key is on, and which letter
 * was pressed whatever modifiers are held. The second half feeds hand-built presses to the
 * detector, and the last test joins both steps by starting from an event.
 */
#include "app/ui/kit/inputs/KeyPress.h"
#include "app/ui/kit/inputs/KeyPressesDetector.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Only the scan code is passed on as native data; the native virtual key and native modifiers are
// 0, so a test can't depend on them by accident.
QKeyEvent keyEvent(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0, const QString& text = {},
                   bool autoRepeat = false) {
    return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text, autoRepeat);
}

}  // namespace

// Qt reports one key for both sides of Shift or Control, so the scan code has to tell them apart:
// 50 and 62 for left and right Shift, 37 and 105 for left and right Control. The second argument
// of fromEvent says whether the codes may be read that way.
TEST(KeyPressTest, ModifierSidesComeFromTheXKeyboardsScanCodes) {
    struct Case {
        int key;
        quint32 scanCode;
        int usage;
    };
    for (const Case c : {Case{Qt::Key_Shift, 50, KeyPress::leftShiftUsage}, Case{Qt::Key_Shift, 62, KeyPress::rightShiftUsage},
                         Case{Qt::Key_Control, 37, KeyPress::leftControlUsage},
                         Case{Qt::Key_Control, 105, KeyPress::rightControlUsage}}) {
        EXPECT_EQ(KeyPress::fromEvent(keyEvent(c.key, {}, c.scanCode), true).usage, c.usage) << c.scanCode;
    }
    // Elsewhere the codes mean nothing and both sides count as the left key.
    EXPECT_EQ(KeyPress::fromEvent(keyEvent(Qt::Key_Shift, {}, 62), false).usage, KeyPress::leftShiftUsage);
    EXPECT_EQ(KeyPress::fromEvent(keyEvent(Qt::Key_Control, {}, 105), false).usage, KeyPress::leftControlUsage);
    // A key that is no modifier has usage 0, even when scan codes are being read.
    EXPECT_EQ(KeyPress::fromEvent(keyEvent(Qt::Key_W, {}, 25, "w"), true).usage, 0);
}

TEST(KeyPressTest, LettersReadTheSameWithShiftOrControlHeld) {
    // The event's text is a capital, yet the letter comes out lower case; Shift survives only in
    // the modifiers.
    const KeyPress shifted = KeyPress::fromEvent(keyEvent(Qt::Key_W, Qt::ShiftModifier, 25, "W"), true);
    EXPECT_EQ(shifted.charactersIgnoringModifiers, "w");
    EXPECT_EQ(shifted.modifiers, Qt::ShiftModifier);
    // With Control held, the event's text is the control character 4 rather than a letter, so the
    // "d" can't be taken from the text as it stands.
    const KeyPress controlled = KeyPress::fromEvent(keyEvent(Qt::Key_D, Qt::ControlModifier, 40, "\x04"), true);
    EXPECT_EQ(controlled.charactersIgnoringModifiers, "d");
    EXPECT_TRUE(KeyPress::fromEvent(keyEvent(Qt::Key_A, {}, 38, "a", true), true).isAutoRepeat);
    EXPECT_EQ(KeyPress::fromEvent(keyEvent(Qt::Key_Left, {}, 113), true).key, Qt::Key_Left);
}

// Shift adds 32 to the arrow's own code: Left 2 + 32 = 34, Up 8 + 32 = 40, Down 16 + 32 = 48.
// Control and the keypad flag add nothing, and 1 is the answer when no arrow decides.
TEST(KeyPressesDetectorTest, ArrowsGiveTheirCodeWithShiftAddingThirtyTwo) {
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
        // Arrow keys here carry no keypad flag: shift alone counts.
        {{KeyPress::special(Qt::Key_Left, Qt::ShiftModifier)}, 34},
        {{KeyPress::special(Qt::Key_Up, Qt::ShiftModifier)}, 40},
        {{KeyPress::special(Qt::Key_Down, Qt::ShiftModifier | Qt::KeypadModifier)}, 48},
        {{KeyPress::special(Qt::Key_Up, Qt::ControlModifier)}, 8},
        {{KeyPress::character("w", Qt::ShiftModifier)}, 1},
        {{KeyPress::modifier(KeyPress::leftShiftUsage)}, 1},
        // The last press examined decides; a press without a key is skipped.
        {{KeyPress::special(Qt::Key_Up), KeyPress::character("w")}, 1},
        {{KeyPress::character("w"), KeyPress::special(Qt::Key_Right)}, 4},
        {{KeyPress::special(Qt::Key_Down), KeyPress{}}, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyPressesDetector::detect(c.presses), c.code) << c.code;
    }
}

// Runs the whole path from event to code, so the Shift modifier has to survive the translation for
// 8 + 32 = 40 to come out.
TEST(KeyPressesDetectorTest, ARealShiftArrowEventGivesTheBrightnessKeys) {
    const QKeyEvent event = keyEvent(Qt::Key_Up, Qt::ShiftModifier, 111);
    EXPECT_EQ(KeyPressesDetector::detect({KeyPress::fromEvent(event)}), 40);
}
