/*
 * Shrinks and moves a window whose frame is too large for the free area of its screen, computing
 * with whole frames and converting to the window's own size at the end.
 */
#include "app/shell/startup/FrameFit.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kuldar {

QRect FrameFit::fitted(const QRect& frame, const QRect& room, QSize minimum) {
    if (frame.width() <= room.width() && frame.height() <= room.height()) return frame;
    const QSize size(std::max(minimum.width(), std::min(frame.width(), room.width())),
                     std::max(minimum.height(), std::min(frame.height(), room.height())));
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps clamp's bounds in
    // order when the minimum exceeds the room: 1024 wide at 0 with a minimum of 1200 gives max(0,
    // -176) = 0, so the left edge stays visible.
    const int left = std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int top = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    return QRect(QPoint(left, top), size);
}

void FrameFit::apply(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible() || window.isMaximized() || window.isFullScreen()) return;
    const QRect frame = window.frameGeometry();
    // What the title bar and borders add; the minimum needs it too, to be compared as a frame
    // size.
    const QSize extra = frame.size() - window.size();
    const QRect fit = fitted(frame, screen->availableGeometry(), window.minimumSize() + extra);
    if (fit == frame) return;
    // A window's position is its frame's, its size its own.
    window.move(fit.topLeft());
    window.resize(fit.size() - extra);
}

}  // namespace kuldar
