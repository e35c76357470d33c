#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace kuldar {

// How a pop-out card comes and goes; all empty by default.
struct PopoutOptions {
    // Out of which the card grows and into which it shrinks, in the presenting screen's
    // coordinates; empty: the middle of the presenting screen.
    QRect startingRect;
    // The card's size; (0, 0): the presented screen's preferred content size.
    QSize targetSize{0, 0};
    // The card's centre in the container; (0, 0): the container's middle.
    QPoint targetCenter;
    // A tap on the dimming does nothing.
    bool ignoreTapToDismiss = false;
    // Runs on a tap on the dimming instead of dismissing the card.
    std::function<void()> dismissBlock;
};

}  // namespace kuldar
