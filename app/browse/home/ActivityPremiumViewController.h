#pragma once

#include "app/browse/lists/ActivityContentCollectionViewController.h"
#include "app/foundation/config/CloudConfigParts.h"

#include <QPointer>

namespace kuldar {

class ActivityPremiumDataSource;

// The page of one curriculum category: a title and a horizontal row of activity cards for each
// sub-category. Its data source comes from the curriculum page, which loads it; the page never
// loads by itself and has no pull to refresh. Each row's pager is a child of the page only while
// the row is on screen. Main thread only.
class ActivityPremiumViewController : public ActivityContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ActivityPremium");
    static constexpr double headerHeight = 30;
    static constexpr double sectionSideInset = 10;
    static constexpr double rowSpacing = 5;
    // The pager's cards stand this far inside its row, above and below.
    static constexpr double pagerInsets = 20;

    explicit ActivityPremiumViewController(QWidget* parent = nullptr);

    const CorvaneCategoryModel& category() const { return category_; }
    ActivityPremiumDataSource* externalDataSource() const;
    // Before the view loads.
    void setupForCategory(const CorvaneCategoryModel& category, ActivityPremiumDataSource* dataSource);

    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override {}
    std::optional<bool> shouldDisablePullToRefresh() override { return true; }
    bool shouldLoadMoreItems() override;
    std::optional<QString> analyticsScreenTitle() const override;
    // The category's options, whose choice in force is the options themselves: next pages carry
    // the category.
    void setupFilter() override;
    void trackAnalyticsFor(const ActivityModelPtr& activity) override;

    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView& collectionView, int section) override;
    std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView& collectionView, int section) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

protected:
    // The source may have loaded before this page took it: the page shows what it holds at once.
    void viewDidLoad() override;

private:
    CorvaneCategoryModel category_;
    QPointer<ActivityPremiumDataSource> externalDataSource_;
};

}  // namespace kuldar
