#pragma once

#include <QSizeF>

namespace kuldar {

class CollectionView;
class CollectionViewFlowLayout;

// The tile grid of the choose-robot and available-robots screens. In a screen taller than wide
// the tiles stand in one centred column; otherwise three to a row, or two when three would be
// narrower than 300 points. Tiles are always 64 high.
class ChooseRobotLayout {
public:
    static constexpr double tileHeight = 64;
    static constexpr double spacing = 10;
    // Between the grid and the screen's edges.
    static constexpr int margin = 20;

    // From the grid's width and the screen's own size.
    static QSizeF tileSize(double collectionWidth, const QSizeF& screenSize);
    // Gives the grid's layout the tile size, the spacings and, for a single column, the side
    // insets that centre it.
    static void apply(CollectionViewFlowLayout& layout, double collectionWidth, const QSizeF& screenSize);
    // The same for the grid's own layout, at the width of its viewport.
    static void apply(CollectionView& grid, const QSizeF& screenSize);
};

}  // namespace kuldar
