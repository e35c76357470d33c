#pragma once

#include "app/ui/popups/presentation/DrawerType.h"

#include <QRect>
#include <QSize>

namespace kuldar {

// A drawer's size and frames in its container.
struct DrawerGeometry {
    // The whole container when `maxDimension` is 0 or less; else a side drawer no wider, or a
    // bottom drawer no higher, than `maxDimension`.
    static QSize drawerSize(DrawerType type, double maxDimension, QSize container);
    // That size against the drawer's edge.
    static QRect drawerFrame(DrawerType type, double maxDimension, QSize container);
    // Where the drawer waits before it slides in and goes when it slides out: `frame` moved past
    // its edge (unmoved for a type outside the three).
    static QRect offscreenFrame(DrawerType type, const QRect& frame);
};

}  // namespace kuldar
