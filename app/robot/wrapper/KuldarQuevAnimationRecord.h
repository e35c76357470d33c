#pragma once

#include "sdk/controls/KDRAnimation.h"

class QJsonObject;

namespace kuldar {

// An LED-matrix animation record as programs and the aim animation's resource give it:
// "palette" (colours with "r", "g", "b" from 0 to 255), "frames" (each a list of rows of palette
// indexes), "fps" and "transition" ("fade" fades between frames). Missing or mistyped entries
// count as empty or 0; numbers are read as they stand, pixel indexes keep their low 8 bits.
KDRAnimation animationFromRecord(const QJsonObject& record);

}  // namespace kuldar
