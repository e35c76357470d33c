#pragma once

#include "app/ui/kit/views/EdgeInsets.h"

#include <QColor>
#include <QSize>
#include <QSizeF>

class QLabel;
class QWidget;

namespace kuldar {

class CollectionView;
class CollectionViewDataSource;
class CollectionViewDelegate;

// The column of class buttons the two pop-out cards show (the class picker, an assignment's
// classes): one button a row, centred, 10 apart and 5 above the card's foot, on the card's
// colour; and the card's size for its classes.
class ClassButtonColumn {
public:
    static constexpr double sideInset = 30;
    static constexpr double rowSpacing = 10;
    static constexpr double bottomInset = 5;
    static constexpr double largestCardWidth = 400;

    // Registers the class cell and hands the column to the card.
    static void setUp(CollectionView& column, CollectionViewDataSource* dataSource, CollectionViewDelegate* delegate);
    // The column's viewport and content painted in `colour`.
    static void paint(CollectionView& column, const QColor& colour);
    // The card, its column and its title in the card colours of the light or the dark style.
    static void paintCard(QWidget* card, CollectionView& column, QLabel* title);
    static QSizeF itemSize(const CollectionView& column, double height);
    // The grid lays a row's one item from its leading edge; the side insets centre it.
    static EdgeInsets sectionInset() { return EdgeInsets{0, sideInset / 2, bottomInset, sideInset / 2}; }
    // At most 400 wide and tall enough for the classes (`perClass` each and `rest` besides), at
    // most 0.9 and 0.6 of the presenter, whole points.
    static QSize cardSize(const QSizeF& presenterSize, int classCount, double perClass, double rest);
};

}  // namespace kuldar
