#pragma once

namespace kuldar {

// The edge a drawer comes from. Other values are kept as given: such a drawer takes the whole
// container at its top-left corner and does not move when it comes and goes.
enum class DrawerType : int {
    Left = 0,    // left edge, full height
    Right = 1,   // right edge, full height
    Bottom = 2,  // bottom edge, full width
};

}  // namespace kuldar
