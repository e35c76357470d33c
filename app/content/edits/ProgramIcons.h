#pragma once

#include "app/ui/kit/views/Image.h"

namespace kuldar {

class ContentModel;
class ProgramModel;

// The canvas pictures of a program card, by the program's canvas: the canvas icon, the badge in
// the card's corner (a virtual-world block program's is the virtual-world mark on a purple disc)
// and the picture of a program that has none.
class ProgramIcons {
public:
    static constexpr double badgeSize = 23;

    static Image canvasIcon(const ProgramModel& program);
    static Image canvasBadgeIcon(const ProgramModel& program);
    // What a card or the details show of a program without a picture of its own: the default
    // program picture of its canvas.
    static Image cardPicture(const ContentModel& content);
};

}  // namespace kuldar
