#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kuldar {

// A window whose frame is larger than the screen's free area is made to fit it: on a 1024x768
// screen a 1024x768 window's title bar pushed its bottom edge, and the controls along it, off
// the screen. Only the size decides, so that a window the user drags partly off the screen
// stays where it was put.
class FrameFit {
public:
    // `frame` (the window's frame) fitted into `room`: unchanged when its size fits, else as
    // large as the room allows, down to `minimum`, and moved into the room.
    static QRect fitted(const QRect& frame, const QRect& room, QSize minimum);
    // Fits a shown window on its screen; nothing for one that fits or is maximised.
    static void apply(QWidget& window);
};

}  // namespace kuldar
