#pragma once

#include <QColor>

namespace kuldar {

// The fill of the joystick pads and the keyboard picture: the bundle's named colour for the
// current interface style, or the palette's grey when the bundle lacks it.
QColor joystickPadColor();

}  // namespace kuldar
