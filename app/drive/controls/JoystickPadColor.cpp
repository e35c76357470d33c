/*
 * Looks up the pad fill at each call and keeps no copy.
 */
#include "app/drive/controls/JoystickPadColor.h"

#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

QColor joystickPadColor()
{
    return TrovColor::joystickPadBackgroundColor().value_or(TrovColor::quevGray());
}

}  // namespace kuldar
