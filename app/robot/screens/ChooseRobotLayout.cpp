/*
 * Sizes the tiles from the grid's width and the screen's shape, then writes size, gaps and insets
 * into the flow layout.
 */
#include "app/robot/screens/ChooseRobotLayout.h"

#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewFlowLayout.h"

#include <algorithm>

namespace kuldar {

namespace {
constexpr double columnWidth = 350;
constexpr double columnMargin = 60;
constexpr double narrowestOfThree = 300;
}  // namespace

QSizeF ChooseRobotLayout::tileSize(double collectionWidth, const QSizeF& screenSize) {
    // A grid 360 wide gives a tile of 300 and side insets of 30; one narrower than 60 gives width
    // 0, not a negative one.
    if (screenSize.height() > screenSize.width())
        return {std::max(0.0, std::min(collectionWidth - columnMargin, columnWidth)), tileHeight};
    // At 920, three tiles of 300 fit beside two gaps; at 900 they would be about 293, so two of
    // 445 are used.
    double width = (collectionWidth - 2 * spacing) / 3;
    if (width < narrowestOfThree) width = (collectionWidth - spacing) / 2;
    return {std::max(0.0, width), tileHeight};
}

void ChooseRobotLayout::apply(CollectionViewFlowLayout& layout, double collectionWidth, const QSizeF& screenSize) {
    const QSizeF size = tileSize(collectionWidth, screenSize);
    const bool column = screenSize.height() > screenSize.width();
    const double side = column ? std::max(0.0, (collectionWidth - size.width()) / 2) : 0;
    layout.setMinimumInteritemSpacing(spacing);
    layout.setMinimumLineSpacing(spacing);
    layout.setSectionInset(EdgeInsets{spacing, side, spacing, side});
    layout.setItemSize(size);
}

void ChooseRobotLayout::apply(CollectionView& grid, const QSizeF& screenSize) {
    apply(grid.collectionViewLayout(), grid.viewport()->width(), screenSize);
}

}  // namespace kuldar
