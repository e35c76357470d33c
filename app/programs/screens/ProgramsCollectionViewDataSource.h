#pragma once

#include "app/ui/kit/cells/CollectionViewDataSource.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace kuldar {

// A grid's data source over a fixed list: one section whose items are `items` from `indexOffset`
// on, each in a cell of `cellIdentifier` that the configuration block fills with its item.
class ProgramsCollectionViewDataSource : public CollectionViewDataSource {
public:
    using ConfigurationBlock = std::function<void(CollectionViewCell& cell, const QVariant& item)>;

    ProgramsCollectionViewDataSource(QVariantList items, QString cellIdentifier, ConfigurationBlock configurationBlock,
                                     int indexOffset = 0);

    QVariantList items;
    QString cellIdentifier;
    ConfigurationBlock configurationBlock;
    int indexOffset = 0;

    // The item a row shows; none outside the list.
    QVariant itemAtIndexPath(const IndexPath& indexPath) const;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
};

}  // namespace kuldar
