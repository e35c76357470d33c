#pragma once

#include "app/ui/kit/inputs/KeyPress.h"

#include <QList>

namespace kuldar {

// Reads the arrow keys out of a set of key presses, as one code: 2 left, 4 right, 8 up, 16 down,
// each plus 32 when shift is held with it, and 1 for any other key or none. The driving screen
// and the canvases read their arrow keys through it.
class KeyPressesDetector {
public:
    static constexpr int noArrow = 1;
    static constexpr int leftArrow = 2;
    static constexpr int rightArrow = 4;
    static constexpr int upArrow = 8;
    static constexpr int downArrow = 16;
    static constexpr int shift = 32;

    // The code of the last press that carries a key; only one arrow is reported.
    static int detect(const QList<KeyPress>& presses);
};

}  // namespace kuldar
