#pragma once

#include "app/ui/kit/cells/IndexPath.h"

#include <QString>

namespace kuldar {

class CollectionView;
class ContentCollectionDataSource;
class ContentCollectionViewController;
class NavContainerDelegate;
class NestedCollectionProtocol;

// What the home rows' controllers share: a list screen cut down to one sideways strip of cards
// inside a row cell, showing the data source its page owns and hands over, with the row cell as
// the strip's delegate, and a see-more card that jumps to the full list in the navigation.
class HomeRowController {
public:
    static inline const QString unwindAction = QStringLiteral("unwindToNavContainer");

    // What the row controllers' scenes give them: the strip of cards with the card cells the
    // rows' data sources make, and the unwind action that dismisses what the row presents.
    static void prepare(ContentCollectionViewController& controller);
    // The data source the row shows: the one handed over, else the one it has (none before).
    static ContentCollectionDataSource* dataSourceFor(NestedCollectionProtocol& row, ContentCollectionViewController& controller);
    // After the list's own loading: the strip reports to the row cell and loads its cards.
    static void attachToCell(NestedCollectionProtocol& row, ContentCollectionViewController& controller);
    // A tap the row cell passes on: the list's selection, without the list's rule for its filter
    // bar (a row's cards are in section 0) and never for the loading card.
    static void selectFromStrip(ContentCollectionViewController& controller, CollectionView& strip, const IndexPath& indexPath);
    // A row of `itemCount` items: true when the tap was on the see-more card or beyond, which
    // the base never sees; the see-more card jumps to (mainId, subId) when there is a navigation.
    static bool handledBeyondItems(const IndexPath& indexPath, int itemCount, NavContainerDelegate* navigation, int mainId, int subId);
    // Where a program list looks up the card at `indexPath` of the strip: a list keeps its
    // programs in its content section, below its filter bar, which a row has not.
    static IndexPath programIndexPath(const IndexPath& indexPath);
};

}  // namespace kuldar
