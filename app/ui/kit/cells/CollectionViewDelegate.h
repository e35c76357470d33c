#pragma once

#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class CollectionView;

// What a grid tells about its items.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;

    // A click on the item (outside any control of its own that takes the click).
    virtual void didSelectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/) {}
};

}  // namespace kuldar
