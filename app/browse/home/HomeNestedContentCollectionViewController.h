#pragma once

#include "app/browse/home/NestedContentCollectionViewController.h"
#include "app/browse/home/NestedModel.h"
#include "app/browse/home/NestedRefreshTracker.h"
#include "app/platform/NotificationCenter.h"

#include <QList>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

namespace kuldar {

class ContinueActivityDataSource;
class ContinueProgramDataSource;
class FeaturedActivityDataSource;
class FeaturedProgramDataSource;
class FilterModel;
class GettingStartedActivitiesDataSource;
class NestedDataSource;
class PopupService;
class RefreshControl;

// The Home section: up to five rows of cards (getting started unless hidden, featured activities,
// featured programs, then the recent programs and the recent activities while there are any),
// each fed by one of the page's five data sources. The page refreshes all five together and
// redraws once every one of them has reported for that refresh; offline it shows one
// no-internet cell. The getting-started row can be hidden unless the device's management
// controls that setting. Main thread only.
class HomeNestedContentCollectionViewController : public NestedContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("HomeNestedContent");
    static constexpr double bottomInset = 10;
    // The recent activities row's cards are this much taller.
    static constexpr double recentActivitiesExtraHeight = 10;

    explicit HomeNestedContentCollectionViewController(QWidget* parent = nullptr);
    ~HomeNestedContentCollectionViewController() override;

    // The rows shown now, computed afresh.
    QList<NestedModel> rows() const;
    bool hasReloaded() const { return refresh_.hasReloaded(); }
    bool hasDismissedGettingStarted() const { return hasDismissedGettingStarted_; }
    // Whether the content service is reachable; its client's unless a test says otherwise.
    void setNetworkCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }
    // Whether a content service is configured; the server manager's answer unless set (tests).
    void setServiceCheck(std::function<bool()> hasService) { hasService_ = std::move(hasService); }
    // The explanation of a managed setting; made when the page loads, replaceable by tests.
    void setPopup(std::unique_ptr<PopupService> popup);

    GettingStartedActivitiesDataSource& gettingStartedDataSource() const { return *gettingStarted_; }
    FeaturedActivityDataSource& featuredActivityDataSource() const { return *featuredActivities_; }
    FeaturedProgramDataSource& featuredProgramDataSource() const { return *featuredPrograms_; }
    ContinueActivityDataSource& continueActivityDataSource() const { return *continueActivities_; }
    ContinueProgramDataSource& continueProgramDataSource() const { return *continuePrograms_; }

    // Refreshes the five sources with fresh filters; the page redraws once all have reported.
    void refreshAllData() override;

    // The row headers.
    bool implementsPressedClose() const override { return true; }
    void pressedClose() override;
    void gettingStartedSettingChanged(const Notification& notification);

    // The outer collection.
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& collectionView, const QString& kind, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    CollectionViewCell* nothingLoadedCell(const IndexPath& indexPath);
    struct Registered;

    bool isOnline() const;
    void registerDataSource(ContentCollectionDataSource& source, NestedDataSource& nested, FilterModel (*factory)(), bool selectedOnly);
    void dataSourceFinished(std::size_t index);
    void redraw();
    void recentItemsChanged(bool empty);
    void observeRecentItems();
    void stopObservingRecentItems();

    std::unique_ptr<GettingStartedActivitiesDataSource> gettingStarted_;
    std::unique_ptr<FeaturedActivityDataSource> featuredActivities_;
    std::unique_ptr<FeaturedProgramDataSource> featuredPrograms_;
    std::unique_ptr<ContinueActivityDataSource> continueActivities_;
    std::unique_ptr<ContinueProgramDataSource> continuePrograms_;
    std::vector<Registered> dataSources_;
    NestedRefreshTracker refresh_;
    bool hasDismissedGettingStarted_ = false;
    std::unique_ptr<PopupService> popup_;
    std::function<bool()> isOnline_;
    std::function<bool()> hasService_;
    NotificationCenter::Token settingToken_ = 0;
    QList<QMetaObject::Connection> recentItemsObservers_;
};

}  // namespace kuldar
