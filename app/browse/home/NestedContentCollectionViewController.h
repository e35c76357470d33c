#pragma once

#include "app/browse/home/NestedContentHeaderDelegate.h"
#include "app/browse/home/NestedModel.h"
#include "app/ui/screens/NavContainerDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <QPointer>

namespace kuldar {

class NestedContentHeaderReusableView;
class RefreshControl;

// The base of the nested pages (home, curriculum, a class-code learner's activities): one
// vertical grid, the outer collection, in which every section is one row with one item under a
// header of 50 points. Subclasses give the sections, their headers and the row cells, refresh
// every row in refreshAllData (which the pull-down control and the first header's refresh button
// start) and call finishedRefreshing when that refresh has ended. Main thread only.
class NestedContentCollectionViewController : public AppViewController,
                                              public CollectionViewDataSource,
                                              public CollectionViewDelegateFlowLayout,
                                              public NavContainerClient,
                                              public NestedContentHeaderDelegate {
    Q_OBJECT
public:
    static constexpr double headerHeight = 50;
    static constexpr double lineSpacing = 5;
    static inline const QString plainCellIdentifier = QStringLiteral("NestedPlainCell");

    explicit NestedContentCollectionViewController(QWidget* parent = nullptr);

    CollectionView* outerCollectionView() const { return outerCollectionView_; }
    NavContainerDelegate* navContainerDelegate() const { return navContainerDelegate_; }
    void setNavContainerDelegate(NavContainerDelegate* delegate) override { navContainerDelegate_ = delegate; }
    // The pull-down control, once the page has added it.
    RefreshControl* refreshControl() const;

    // Loads every row again; nothing for a page without rows of its own to load.
    virtual void refreshAllData() {}
    // The first header's refresh button: it spins until the refresh it starts has ended.
    bool implementsPressedRefresh() const override { return true; }
    void pressedRefresh() override {
        refreshButtonPressed();
        refreshAllData();
    }

    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView& collectionView, int section) override;
    std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    // An empty plain cell; every page gives its own.
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    // Stops the filter bar's or the first header's refresh spinner.
    virtual void finishedRefreshing();
    // "No Internet Connection"; the page has registered the empty cell.
    CollectionViewCell* noInternetConnectionCell(const IndexPath& indexPath);

    // The outer collection's full size for the section, with this page's own answers.
    QSizeF fullSizeWithSection(int section, bool ignoreHeaders = false);

protected:
    // The pull-down control over the outer collection, which refreshes every row.
    void addRefreshControl();
    // The empty cell the page has registered, saying what is missing and what to do.
    CollectionViewCell* messageCell(const IndexPath& indexPath, const QString& title, const QString& message);
    // The user pressed the first header's refresh button: it spins until finishedRefreshing, in
    // whichever header shows the first section meanwhile. Call before starting the refresh, which
    // may end at once.
    void refreshButtonPressed() { refreshButtonSpinning_ = true; }
    // The refresh button shows in the first section's header only, spinning while a refresh begun
    // with it is under way. Headers move between sections and wait in the grid's pool, so every
    // header handed out is set here rather than keep the spin it had elsewhere.
    void showRefreshButton(NestedContentHeaderReusableView& header, int section) const;
    // The header of a page of rows (home, a class-code learner's activities) for the section: the
    // title of the row kind shown there (none past the rows, where the page shows its message),
    // this page as its delegate, the close button on the getting-started row only and the refresh
    // button as showRefreshButton sets it.
    ReusableCell* rowHeader(CollectionView& collectionView, const QString& kind, const IndexPath& indexPath,
                            const QList<NestedModel>& rows);

private:
    QPointer<CollectionView> outerCollectionView_;
    bool refreshButtonSpinning_ = false;
    NavContainerDelegate* navContainerDelegate_ = nullptr;
};

}  // namespace kuldar
