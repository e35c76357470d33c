/*
 * Serves one section of a grid from a list, skipping the first indexOffset items. The row count
 * and the item lookup apply the same offset, so they have to change together; the cell method gets
 * its item through that lookup.
 */
#include "app/programs/screens/ProgramsCollectionViewDataSource.h"

#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <algorithm>

namespace kuldar {

ProgramsCollectionViewDataSource::ProgramsCollectionViewDataSource(QVariantList items, QString cellIdentifier,
                                                                   ConfigurationBlock configurationBlock, int indexOffset)
    : items(std::move(items)),
      cellIdentifier(std::move(cellIdentifier)),
      configurationBlock(std::move(configurationBlock)),
      indexOffset(std::max(0, indexOffset)) {}

QVariant ProgramsCollectionViewDataSource::itemAtIndexPath(const IndexPath& indexPath) const {
    // Widened before adding, so the sum is not done in int. With 10 items and an offset of 2, row
    // 0 gives item 2, row 7 gives item 9, and row 8 gives an invalid QVariant.
    const qsizetype index = qsizetype(indexPath.row) + indexOffset;
    if (indexPath.section != 0 || indexPath.row < 0 || index >= items.size()) return {};
    return items.at(index);
}

int ProgramsCollectionViewDataSource::numberOfItemsInSection(CollectionView&, int section) {
    if (section != 0) return 0;
    // An offset past the end gives no rows rather than a negative count.
    return int(std::max<qsizetype>(0, items.size() - std::max(0, indexOffset)));
}

CollectionViewCell* ProgramsCollectionViewDataSource::cellForItemAtIndexPath(CollectionView& collectionView,
                                                                             const IndexPath& indexPath) {
    CollectionViewCell* cell = collectionView.dequeueReusableCell(cellIdentifier, indexPath);
    const QVariant item = itemAtIndexPath(indexPath);
    // Without a valid item the block is not run, and the cell is returned as it was dequeued.
    if (cell && configurationBlock && item.isValid()) configurationBlock(*cell, item);
    return cell;
}

}  // namespace kuldar
