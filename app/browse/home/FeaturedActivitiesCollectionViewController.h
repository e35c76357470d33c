#pragma once

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ActivityContentCollectionViewController.h"

#include <optional>

namespace kuldar {

// The featured activities row: a card opens the activity as the activity lists do; the see-more card
// opens the maker's activities in the Activities section. Main thread only.
class FeaturedActivitiesCollectionViewController : public ActivityContentCollectionViewController, public NestedCollectionProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("FeaturedActivities");

    explicit FeaturedActivitiesCollectionViewController(QWidget* parent = nullptr);

    // The row's items while it shows its own kind of data source; none otherwise.
    std::optional<QList<ActivityModelPtr>> activities() const;

    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
