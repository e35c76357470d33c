/*
 * Works out in whole pixels where a drawer rests and where it waits out of sight. The size comes
 * first, the resting frame is built on it, and the offscreen frame is that frame moved by its own
 * width or height. For a right drawer limited to 320 in a 1000 by 700 container, that gives 320 by
 * 700, then x 680, then x 1000.
 */
#include "app/ui/popups/presentation/DrawerGeometry.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
int limited(int length, double maxDimension) {
    // Rounded down so the limit is not passed: 320.7 allows 320, while a length of 300 stays 300.
    return std::min(length, static_cast<int>(std::floor(maxDimension)));
}
}  // namespace

QSize DrawerGeometry::drawerSize(DrawerType type, double maxDimension, QSize container) {
    if (maxDimension <= 0) return container;
    switch (type) {
    case DrawerType::Left:
    case DrawerType::Right: return {limited(container.width(), maxDimension), container.height()};
    case DrawerType::Bottom: return {container.width(), limited(container.height(), maxDimension)};
    }
    return container;
}

QRect DrawerGeometry::drawerFrame(DrawerType type, double maxDimension, QSize container) {
    const QSize size = drawerSize(type, maxDimension, container);
    switch (type) {
    case DrawerType::Left: return {QPoint(0, 0), size};
    case DrawerType::Right: return {QPoint(container.width() - size.width(), 0), size};
    case DrawerType::Bottom: return {QPoint(0, container.height() - size.height()), size};
    }
    return {QPoint(0, 0), size};
}

QRect DrawerGeometry::offscreenFrame(DrawerType type, const QRect& frame) {
    switch (type) {
    case DrawerType::Left: return frame.translated(-frame.width(), 0);
    case DrawerType::Right: return frame.translated(frame.width(), 0);
    case DrawerType::Bottom: return frame.translated(0, frame.height());
    }
    return frame;
}

}  // namespace kuldar
