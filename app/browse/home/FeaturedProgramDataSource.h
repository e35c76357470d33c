#pragma once

#include "app/browse/home/NestedDataSource.h"
#include "app/browse/lists/KuldarProgramDataSource.h"

namespace kuldar {

// The featured programs row: the maker's sample programs as stored, at most nine, then a
// see-more card. It never puts the tutorial program into the store. Main thread only.
class FeaturedProgramDataSource : public KuldarProgramDataSource, public NestedDataSource {
    Q_OBJECT
public:
    explicit FeaturedProgramDataSource(CollectionView* collectionView = nullptr, const FilterModel& filter = FilterModel(),
                                       QObject* parent = nullptr);

    bool shouldApplyDefaultProgram() const override { return false; }
    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

private:
    int shownCount() const;
};

}  // namespace kuldar
