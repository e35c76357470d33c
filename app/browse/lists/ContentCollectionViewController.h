#pragma once

#include "app/browse/filters/Filterable.h"
#include "app/browse/lists/ContentCollectionViewDelegate.h"
#include "app/browse/lists/ContentRefreshDelegate.h"
#include "app/browse/lists/FilterCoverView.h"
#include "app/content/filters/FilterModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/screens/NavContainerDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QPointer>
#include <QSizeF>

#include <memory>
#include <optional>

namespace kuldar {

class ContentCollectionDataSource;
class FilterReusableView;
class RefreshControl;
class SceneRegistry;

// The base of every content list screen: one grid of cards under the filter bar, with paging at
// the end of the list, pull to refresh, sort, search, the filter screen, the QR and activity-code
// buttons, selection, and the preparation of the screens a list opens (program details, activity
// details, the program screen, the filter screen). Concrete screens override the hooks of
// ContentCollectionViewDelegate (their data source first) and setupFilter. Main thread only.
class ContentCollectionViewController : public AppViewController,
                                        public CollectionViewDelegateFlowLayout,
                                        public ContentCollectionViewDelegate,
                                        public Filterable,
                                        public ContentRefreshDelegate,
                                        public NavContainerClient {
    Q_OBJECT
public:
    static inline const QString filterSegue = QStringLiteral("filterSegue");
    static inline const QString activityDetailsSegue = QStringLiteral("ActivityDetailsSegue");
    static inline const QString programDetailsSegue = QStringLiteral("ProgramDetails");
    static inline const QString activityDetailsScene = QStringLiteral("ActivityDetailsNavigation");
    static inline const QString programDetailsScene = QStringLiteral("ProgramDetailsNavigation");
    // Where the filter screen is registered.
    static inline const QString filterStoryboard = QStringLiteral("CollectionViews");
    static inline const QString filterScene = QStringLiteral("FilterViewController");
    static inline const QString keyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
    static constexpr double sectionInset = 10;
    static constexpr double lineSpacing = 8;
    // The gap between cards of a row that the cards' width leaves them.
    static constexpr double cardSpacing = 5;
    static constexpr double filterBarHeight = 40;
    static constexpr double loadMoreHeight = 70;
    static constexpr double loadMoreErrorHeight = 160;
    static constexpr double stateCellHeightInset = 40;
    static constexpr unsigned minimumCardsPerRow = 2;
    static constexpr double searchCoverSeconds = 0.3;
    static constexpr double scrollFilterThreshold = 50;
    static constexpr double filterScreenMaximumWidth = 400;
    // An offline sort or search shows the content service's error of this code.
    static constexpr int offlineErrorCode = -1005;

    explicit ContentCollectionViewController(QWidget* parent = nullptr);
    ~ContentCollectionViewController() override;

    // The list screen's segues (the two details drawers and the filter screen) for a list scene.
    static void registerSegues(SceneRegistry& registry, const QString& storyboard, const QString& scene);

    CollectionView* collectionView() const { return collectionView_; }
    ContentCollectionDataSource* contentDataSource() const;
    ContentCollectionViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ContentCollectionViewDelegate* delegate) { delegate_ = delegate; }
    Filterable* filterDelegate() const { return filterDelegate_; }
    NavContainerDelegate* navContainerDelegate() const { return navContainerDelegate_; }
    void setNavContainerDelegate(NavContainerDelegate* delegate) override { navContainerDelegate_ = delegate; }
    RefreshControl* refreshControl() const;
    FilterCoverView* filterCoverView() const { return filterCoverView_; }
    ModalTransitioningDelegate* filterTransitioningDelegate() const { return filterTransitioningDelegate_.get(); }
    bool isScrollEnabled() const { return scrollEnabled_; }
    bool isSyncingData() const { return isSyncingData_; }
    void setIsSyncingData(bool syncing) { isSyncingData_ = syncing; }
    // Whether the content service is reachable; the service client's unless a test says otherwise.
    void setNetworkCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }

    // The list's sort and filter options, whose own selectedFilter is the choice in force: a list
    // opens on the choice its options start with.
    std::optional<FilterModel> filterModel;
    // The choice in force; none before the options exist or while they hold none.
    FilterModel* selectedFilter() const;
    // Replaces the choice in force (options are made when there are none yet).
    void setSelectedFilter(const FilterModel& filter);
    // The choice in force, or an empty one.
    FilterModel selectedFilterOrDefault() const;

    // Hooks (ContentCollectionViewDelegate) with the base's behaviour.
    ContentCollectionDataSource* setupDataSources() override;
    void didSelectItemAtIndexPath(const IndexPath& indexPath) override;
    void loadNextPage() override;
    bool shouldLoadMoreItems() override { return true; }
    void refreshDataWithLoadingSection(bool showLoadingSection) override;
    virtual void setupFilter() {}
    virtual void filterSelected(const FilterModel& /*filter*/) {}
    // The first load, with the loading section; none while a sync keeps the list current.
    virtual void refreshDataFromAPI();
    // Whether the list deletes the data source setupDataSources gave it; a row of a nested page
    // shows a source its page owns and outlives the row.
    virtual bool ownsContentDataSource() const { return true; }

    void sortWithFilterModel(const FilterModel& filter);
    virtual void sortItemSelected(const SortByModel& option);
    void refreshData();
    void resetSearchBar();
    void scrollFilter();
    void filterCoverTapped(QPoint point);
    virtual void loginChangedPrograms();
    void keyboardWillHide();

    // Filterable.
    void filterTappedDelegate(Button* sender) override;
    void sortTappedDelegate(Button* sender) override;
    void searchTappedWithState(quint64 state) override;
    void searchCommittedWithQuery(const QString& query) override;
    void refreshTappedDelegate(Button* sender) override;
    void qrTappedDelegate(Button* sender) override;
    bool offersActivityCodeTapped() const override { return true; }
    void activityCodeTappedDelegate() override;

    // ContentRefreshDelegate.
    bool isRefreshing() const override;
    void addRefreshControl() override;
    void endRefreshing() override;

    // The grid's delegate.
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    bool shouldSelectItemAtIndexPath(const IndexPath& indexPath) const;

    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    void setupProgramDetailsWithSegue(Segue& segue, const QVariant& sender);
    void setupActivityDetailsWithSegue(Segue& segue, const QVariant& sender);
    // The filter screen's pop-out size for a list of that size and a screen wanting that height.
    static QSize filterScreenSize(const QSizeF& viewSize, double screenHeight);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    // The filter screen's wanted height for the list's options; the screen's preferred height
    // until the filter screen answers it itself.
    virtual double filterScreenHeight(ViewController* filterScreen) const;

    // Pull to refresh, unless the delegate turns it off.
    void makeRefreshControl();
    bool isOnline() const;

private:
    void setupCollectionView();
    void applyBackground();
    void finishSetup();
    bool showsFilterBar() const;
    FilterReusableView* filterBar() const;
    QSizeF cardSize(CollectionView& collectionView) const;
    void animateCover(double alpha);
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    void showOfflineError();
    bool hasKeyword() const;
    void prepareFilterScreen(Segue& segue);
    void prepareCanvas(Segue& segue, const QVariant& sender);

    QPointer<CollectionView> collectionView_;
    ContentCollectionViewDelegate* delegate_ = nullptr;
    Filterable* filterDelegate_ = nullptr;
    NavContainerDelegate* navContainerDelegate_ = nullptr;
    QPointer<ContentCollectionDataSource> contentDataSource_;
    std::unique_ptr<ContentCollectionDataSource> ownedDataSource_;
    QPointer<FilterCoverView> filterCoverView_;
    std::unique_ptr<ModalTransitioningDelegate> filterTransitioningDelegate_;
    bool isSyncingData_ = false;
    bool scrollEnabled_ = true;
    std::function<bool()> isOnline_;
    NotificationCenter::Token loginToken_ = 0;
    NotificationCenter::Token keyboardToken_ = 0;
};

}  // namespace kuldar
