/*
 * Works out the size of the cards in a grid: a target width that grows in steps with the window,
 * then the number of cards that fit the room, then the exact width that shares the room among
 * them.
 */
#include "app/ui/screens/ContentCellSize.h"

#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

double ContentCellSize::defaultContentCellTargetWidth() {
    const Window* window = Macros::keyWindow();
    // No key window counts as a width of 0.
    return defaultContentCellTargetWidth(window ? window->width() : 0);
}

double ContentCellSize::defaultContentCellTargetWidth(double windowWidth) {
    const double columnsWidth = Macros::windowsWidthForColumns(8);
    if (windowWidth <= columnsWidth) return 256;
    // Were columnsWidth 600, a window of 1300 would give trunc(2.17) * 100 + 256 = 456.
    return std::trunc(windowWidth / columnsWidth) * 100 + 256;
}

// The count is at least one: a minimum of 0 with cards wider than the room would divide by none.
QSizeF ContentCellSize::contentCellSizeWithSize(const QSizeF& available, double targetWidth, unsigned minimumCellCount,
                                                double additionalHeight) {
    const double fitting = targetWidth > 0 ? available.width() / targetWidth : 0;
    // A negative value cannot be converted to unsigned, so it counts as 0.
    unsigned count = fitting > 0 ? unsigned(fitting) : 0;
    count = std::max({count, minimumCellCount, 1u});
    // A room of 1000 and a target of 256 give 3 cards: (1000 - 10 - 20) / 3 = 323.3, so 323 wide
    // and, with nothing additional, 363 high.
    const double width = (available.width() - 5.0 * (count - 1) - 20) / count;
    return {std::floor(width), std::floor(width + 40 + additionalHeight)};
}

QSizeF ContentCellSize::contentCellSize(const QWidget& view, double targetWidth, unsigned minimumCellCount,
                                        double additionalHeight) {
    return contentCellSizeWithSize(view.size(), targetWidth, minimumCellCount, additionalHeight);
}

}  // namespace kuldar
