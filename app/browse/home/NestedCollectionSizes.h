#pragma once

#include <QSizeF>

namespace kuldar {

class CollectionView;
class CollectionViewDataSource;
class CollectionViewDelegate;

// The sizes with which nested pages fit a whole row into view, for a grid with the data source
// and delegate it was given (the grid does not hand them out).
class NestedCollectionSizes {
public:
    // A vertical list in which every section holds one row of cards: the insets, the line
    // spacings between sections, the cards, the footers and (unless ignored) the headers.
    static QSizeF fullSizeWithSection(CollectionView& collectionView, CollectionViewDataSource* dataSource,
                                      CollectionViewDelegate* delegate, int section, bool ignoreHeaders = false);
    // Every item of one section wrapped into lines of cards at that width, each card that much
    // higher. At least one card stands in a line, however narrow the width.
    static QSizeF fullyExpandedSizeWithSection(CollectionView& collectionView, CollectionViewDataSource* dataSource,
                                               CollectionViewDelegate* delegate, int section, double width,
                                               double additionalCellHeight);
};

}  // namespace kuldar
