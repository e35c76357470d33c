#pragma once

#include "app/browse/home/NestedDataSource.h"
#include "app/browse/lists/UserProgramDataSource.h"

namespace kuldar {

// The recent programs row: the user's stored programs, most recent first, at most five; once
// more than five have arrived the row ends with a see-more card for good. Main thread only.
class ContinueProgramDataSource : public UserProgramDataSource, public NestedDataSource {
    Q_OBJECT
public:
    using UserProgramDataSource::UserProgramDataSource;

    bool showMoreCell() const { return showMoreCell_; }

    // Every delivery of the live query ends here and is capped again.
    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

signals:
    // The list of programs was given anew (every delivery of the store).
    void programsChanged();

private:
    bool showMoreCell_ = false;
};

}  // namespace kuldar
