#pragma once

#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class CollectionView;
class CollectionViewCell;

// What a grid tells about its items.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;

    // A click on the item (outside any control of its own that takes the click).
    virtual void didSelectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {}
    // Once as the item's cell comes into view, before it is shown, and once as it leaves (scrolled
    // out, removed, reloaded or the grid shown anew), after it was taken out of the grid.
    virtual void willDisplayCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/, const IndexPath& /*indexPath*/) {}
    virtual void didEndDisplayingCell(CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/,
                                      const IndexPath& /*indexPath*/) {}
};

}  // namespace kuldar
