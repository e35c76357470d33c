#pragma once

#include "app/browse/home/NestedContentCollectionViewController.h"
#include "app/browse/lists/ContentCollectionViewDelegate.h"
#include "app/platform/Error.h"

#include <QList>
#include <QPointer>
#include <QSet>

#include <optional>

namespace kuldar {

class ActivityPremiumDataSource;
class RefreshControl;
struct CorvaneCategoryModel;

// The curriculum page: one section per category of the cloud configuration, titled, holding the
// category's whole page. The categories' activities load together and the page is redrawn once,
// when the last of them has reported; pulling down or the first header's refresh button loads
// everything again, one reload at a time. While the latest loads failed for want of a network,
// one full-page "No Internet Connection" cell stands in for the categories. Main thread only.
class CRVNestedContentCollectionViewController : public NestedContentCollectionViewController,
                                                 public ContentCollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("CRVNestedContent");
    // The same page as the activities container's curriculum tab.
    static inline const QString containerSceneIdentifier = QStringLiteral("PremiumActivities");
    static constexpr double cardHeightOffset = 20;
    static constexpr double sectionSideInset = 10;
    static constexpr double sectionBottomInset = 5;
    static constexpr double headedRowExtra = 20;
    static constexpr int offlineErrorCode = -1005;

    explicit CRVNestedContentCollectionViewController(QWidget* parent = nullptr);
    ~CRVNestedContentCollectionViewController() override;

    // The categories of the cloud configuration now; none without one.
    static QList<CorvaneCategoryModel> categories();
    const QList<ActivityPremiumDataSource*>& dataSources() const { return dataSources_; }
    bool isReloading() const { return isReloading_; }
    int numberOfEmptiedDataSource() const { return numberOfEmptiedDataSource_; }

    void refreshAllData() override;
    // What every load of a category says when it ends.
    void loadCompleted(const std::optional<Error>& error);

    // NestedContentHeaderDelegate.
    bool implementsPressedQR() const override { return true; }
    void pressedQR() override;

    // ContentCollectionViewDelegate: the rows page and load by themselves.
    ContentCollectionDataSource* setupDataSources() override { return nullptr; }
    void didSelectItemAtIndexPath(const IndexPath&) override {}
    void loadNextPage() override {}
    bool shouldLoadMoreItems() override { return false; }
    void refreshDataWithLoadingSection(bool) override {}
    std::optional<double> heightOffset() override { return cardHeightOffset; }

    std::optional<QString> analyticsScreenTitle() const override;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& collectionView, const QString& kind,
                                                    const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void buildDataSources();
    void sourceReported(ActivityPremiumDataSource* source);
    void finishReload();

    bool isReloading_ = false;
    QList<ActivityPremiumDataSource*> dataSources_;
    // The sources the reload in progress started and that have not reported yet.
    QSet<ActivityPremiumDataSource*> pendingSources_;
    int numberOfEmptiedDataSource_ = 0;
};

}  // namespace kuldar
