#pragma once

#include "app/ui/kit/cells/IndexPath.h"

#include <QString>

namespace kuldar {

class CollectionView;
class CollectionViewCell;
class ReusableCell;

// What a grid shows: its sections, their items (an IndexPath's row is the item) and a cell for
// each item on screen; optionally a header and a footer view for a section. The grid asks for
// cells only as items come into view.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    // Usually a cell taken with collectionView.dequeueReusableCell(identifier, indexPath), then filled.
    // None leaves the item empty.
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) = 0;
    // A section's header or footer (kind CollectionView::elementKindSectionHeader or ...Footer, the
    // index path's row 0), usually taken with dequeueReusableSupplementaryView; asked only when the
    // layout gives the section one. None leaves the room empty.
    virtual ReusableCell* viewForSupplementaryElementOfKind(CollectionView& /*collectionView*/, const QString& /*kind*/,
                                                           const IndexPath& /*indexPath*/) {
        return nullptr;
    }
};

}  // namespace kuldar
