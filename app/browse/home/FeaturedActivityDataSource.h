#pragma once

#include "app/browse/home/NestedDataSource.h"
#include "app/browse/lists/ActivityKuldarDataSource.h"

namespace kuldar {

// The featured activities row: the maker's featured activities under a list key of their own, at
// most nine, then a see-more card. Main thread only.
class FeaturedActivityDataSource : public ActivityKuldarDataSource, public NestedDataSource {
    Q_OBJECT
public:
    static inline const QString featuredListKey = QStringLiteral("FeaturedActivities");

    using ActivityKuldarDataSource::ActivityKuldarDataSource;

    QString listKey() const override { return featuredListKey; }
    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
};

}  // namespace kuldar
