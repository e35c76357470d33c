/*
 * Turns on the exclusive-touch setting of Button as it is constructed.
 */
#include "app/ui/kit/views/ExclusiveTouchButton.h"

namespace kuldar {

ExclusiveTouchButton::ExclusiveTouchButton(QWidget* parent) : Button(parent) { setExclusiveTouch(true); }

}  // namespace kuldar
