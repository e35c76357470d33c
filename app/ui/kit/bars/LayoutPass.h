#pragma once

class QWidget;

namespace kuldar {

// Lays a view and everything in it out at once, on screen or not. Qt lays hidden widgets out
// only when they are shown; screens that measure their labels right after building them
// (fonts sized to the widths their labels get) call this first.
class LayoutPass {
public:
    static void layoutIfNeeded(QWidget* view);
};

}  // namespace kuldar
