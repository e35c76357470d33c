#pragma once

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/workbook/MyWorkbookViewController.h"
#include "app/content/challenges/ChallengeModel.h"

#include <optional>

namespace kuldar {

// The recent activities row: the user's started activities as the workbook shows them, each card 10
// points taller. It loads again only after the workbook's upload of activities started on this
// device has ended; the see-more card opens the workbook. Main thread only.
class ContinueActivitiesCollectionViewController : public MyWorkbookViewController, public NestedCollectionProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ContinueActivities");
    static constexpr double additionalCardHeight = 10;

    explicit ContinueActivitiesCollectionViewController(QWidget* parent = nullptr);

    // The row's items while it shows its own kind of data source; none otherwise.
    std::optional<QList<std::shared_ptr<ChallengeModel>>> activities() const;

    void setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource, bool enableScrolling) override;
    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
};

}  // namespace kuldar
