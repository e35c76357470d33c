#pragma once

#include "app/ui/kit/views/Image.h"

namespace kuldar {

class ProgramModel;

// The canvas pictures of a program card, by the program's canvas: the canvas icon, and the badge
// in the card's corner (a virtual-world block program's is the virtual-world mark on a purple
// disc).
class ProgramIcons {
public:
    static constexpr double badgeSize = 23;

    static Image canvasIcon(const ProgramModel& program);
    static Image canvasBadgeIcon(const ProgramModel& program);
};

}  // namespace kuldar
