#pragma once

#include "app/browse/filters/Filterable.h"
#include "app/browse/lists/ContentRefreshDelegate.h"
#include "app/browse/lists/GoToSignInDelegate.h"
#include "app/content/filters/FilterModel.h"
#include "app/platform/Error.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Image.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace kuldar {


// The base data source of every content list. A list has three sections: 0 the filter bar (one
// item when needFilter is set and tempHideFilter is not), 1 the items or one state cell (loading,
// empty, no results, no internet, error, or sign-in required), 2 one load-more cell, present only
// while showLoadingMoreCells is set (or the error of a next page that failed, below the items).
// After each load, stopLoadingWithError picks what section 1 shows. Concrete lists derive from
// it: they load (refreshData, loadNextPageWithOrder), hand the result to reloadFeedWithError,
// count and give their items (numberOfItems, itemAtIndexPath) and make their item cells where
// cellForItemAtIndexPath of the base gives none. Main thread only.
class ContentCollectionDataSource : public QObject, public CollectionViewDataSource, public GoToSignInDelegate {
    Q_OBJECT
public:
    enum Section { filterSection = 0, contentSection = 1, loadMoreSection = 2 };
    // A request the service cancelled.
    static constexpr int cancelledErrorCode = -999;
    static inline const QString filterViewIdentifier = QStringLiteral("FilterView");

    // With a list: setupWithCollectionView at once.
    explicit ContentCollectionDataSource(CollectionView* collectionView = nullptr, QObject* parent = nullptr);

    // Keeps the list, makes itself its data source and registers the bar and the state cells; a
    // second call is harmless.
    void setupWithCollectionView(CollectionView* collectionView);
    CollectionView* collectionView() const { return collectionView_; }

    Filterable* delegate() const { return delegate_.get(); }
    void setDelegate(Filterable* delegate) { delegate_.set(delegate); }
    ContentRefreshDelegate* contentRefreshDelegate() const { return contentRefreshDelegate_.get(); }
    void setContentRefreshDelegate(ContentRefreshDelegate* delegate) { contentRefreshDelegate_.set(delegate); }
    GoToSignInDelegate* goToSignInDelegate() const { return goToSignInDelegate_.get(); }
    void setGoToSignInDelegate(GoToSignInDelegate* delegate) { goToSignInDelegate_.set(delegate); }
    // Whether the network is up; the content service's client unless a test says otherwise.
    void setNetworkCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }

    // The list's state, set by the list's owner and by the loads.
    std::optional<FilterModel> filterModel;
    QString selectedSortName;
    qint64 filterCount = 0;
    bool needFilter = false;
    bool tempHideFilter = false;
    bool hideSignedOutFilter = false;
    bool showNoInternet = false;
    bool showLoadingSection = false;
    bool showLoadingMoreCells = false;
    bool showEmptySection = false;
    bool isSyncingData = false;
    bool logInRequired = false;
    QString emptyTitle;
    QString emptyMessage;
    Image emptyImage;
    QString noResultsTitle;
    QString emptyCellTitle;
    QString emptyCellMessage;
    Image emptyCellImage;
    QVariantList items;

    // What concrete lists override.
    virtual int numberOfItems() const { return 0; }
    // None (an invalid value) in the base.
    virtual QVariant itemAtIndexPath(const IndexPath& /*indexPath*/) const { return {}; }
    virtual void updateItems(const QVariantList& newItems) { items = newItems; }
    // The base starts the loading section when asked and takes the filter's sort name and count;
    // lists call it first, then load and return their load. The base loads nothing.
    virtual std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection);
    virtual void loadNextPageWithOrder(const FilterModel& /*filter*/) {}
    virtual void reloadFeedWithError(const std::optional<Error>& /*error*/) {}
    // Lists that never show the empty cell (a learner's own programs) say yes.
    virtual bool alwaysHidesEmptySection() const { return false; }

    void startLoading();
    bool isReloading() const;
    // Ends a load and picks what the content section shows; a cancelled load ends without an error,
    // as one that brought nothing. With `reloadCollectionView` the list reloads on a later turn.
    void stopLoadingWithError(const std::optional<Error>& error, bool reloadCollectionView);
    // Ends a next page that failed: the items listed stay, with the error in the load-more
    // section in place of its spinner (until the next load; a cancelled page: no error); else as above.
    void stopLoadingMoreWithError(const Error& error);
    bool showsLoadMoreError() const { return loadMoreError_.has_value(); }

    static std::optional<QString> getSortNameFromFilter(const FilterModel* filter);
    static qint64 getfilterCountFromFilter(const FilterModel* filter);

    // One event per filter value, then the kind, then the robot, each with the category; none
    // for a filter that counts nothing. The sort event carries the sort's name.
    void activityFilterApplied(const FilterModel* filter, const std::optional<QString>& category) const;
    void programFilterApplied(const FilterModel* filter, const std::optional<QString>& category) const;
    void activitySortApplied(const FilterModel* filter, const std::optional<QString>& category) const;
    void programSortApplied(const FilterModel* filter, const std::optional<QString>& category) const;
    void analyticsFilterApplied(const FilterModel* filter, const std::optional<QString>& category,
                                const std::optional<QString>& eventName) const;
    void analyticsSortApplied(const FilterModel* filter, const std::optional<QString>& category,
                              const std::optional<QString>& eventName) const;

    void goToSignInScreen() override;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    // The bar and the state cells; none for an item cell, which the concrete list makes.
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

private:
    CollectionViewCell* filterBarCell(CollectionView& collectionView, const IndexPath& indexPath);
    void showEmptyCell(const QString& title, const QString& message, const Image& image);
    bool hasKeyword() const;

    void reloadLater();

    QPointer<CollectionView> collectionView_;
    // The message of the next page that failed, while it shows below the items.
    std::optional<QString> loadMoreError_;
    WeakDelegate<Filterable> delegate_;
    WeakDelegate<ContentRefreshDelegate> contentRefreshDelegate_;
    WeakDelegate<GoToSignInDelegate> goToSignInDelegate_;
    std::function<bool()> isOnline_;
};

}  // namespace kuldar
