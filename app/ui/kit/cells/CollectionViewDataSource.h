#pragma once

#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class CollectionView;
class CollectionViewCell;

// What a grid shows: its items (one section; an IndexPath's row is the item) and a cell for
// each item on screen. The grid asks for cells only as items come into view.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    // Usually a cell taken with collectionView.dequeueReusableCell(identifier, indexPath), then filled.
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) = 0;
};

}  // namespace kuldar
