#pragma once

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ActivityContentCollectionViewController.h"

#include <optional>

namespace kuldar {

// The "Getting Started" row: the getting-started activities on one sideways strip. It has no see-more
// card; a card opens the activity as the activity lists do. Main thread only.
class GettingStartedCollectionViewController : public ActivityContentCollectionViewController, public NestedCollectionProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("GettingStartedActivities");

    explicit GettingStartedCollectionViewController(QWidget* parent = nullptr);

    // The row's items while it shows its own kind of data source; none otherwise.
    std::optional<QList<ActivityModelPtr>> activities() const;

    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override;
    bool shouldLoadMoreItems() override;
    using ActivityContentCollectionViewController::didSelectItemAtIndexPath;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
