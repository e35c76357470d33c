#pragma once

#include "app/browse/home/NestedContentCollectionViewController.h"
#include "app/browse/home/NestedContentOuterCollectionViewCellDelegate.h"
#include "app/browse/home/NestedContentOuterCollectionViewCell.h"
#include "app/browse/home/NestedModel.h"
#include "app/browse/home/NestedRefreshTracker.h"
#include "app/classes/activities/ClassroomSectionHeaderViewControllerDelegate.h"
#include "app/platform/NotificationCenter.h"
#include "app/ui/screens/HeaderActionDelegate.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class ClassroomSectionHeaderViewController;
class GettingStartedActivitiesDataSource;
class RefreshControl;
class StudentMyActivitiesDataSource;

// A class-code student's Activities section: the class banner over a paged Getting Started row
// (unless hidden) and the My Activities list, both loaded together; the page redraws once both
// have reported for the refresh under way. The page scrolls until the list fills it, then the list
// scrolls. The banner's requests go to the navigation container. Main thread only.
class StudentActivitiesNestedCollectionViewController : public NestedContentCollectionViewController,
                                                        public NestedContentOuterCollectionViewCellDelegate,
                                                        public ClassroomSectionHeaderViewControllerDelegate,
                                                        public HeaderActionClient {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("StudentActivitiesNestedContent");
    static constexpr double listCardExtraHeight = 10;

    explicit StudentActivitiesNestedCollectionViewController(QWidget* parent = nullptr);
    ~StudentActivitiesNestedCollectionViewController() override;

    HeaderActionDelegate* delegate() const { return delegate_; }
    void setHeaderActionDelegate(HeaderActionDelegate* delegate) override { delegate_ = delegate; }
    GettingStartedActivitiesDataSource& gettingStartedDataSource() const { return *gettingStarted_; }
    StudentMyActivitiesDataSource& studentMyActivitiesDataSource() const { return *myActivities_; }
    ClassroomSectionHeaderViewController* banner() const;
    bool hasReloaded() const { return refresh_.hasReloaded(); }
    bool hasDismissedGettingStarted() const { return hasDismissedGettingStarted_; }
    QList<NestedModel> rows() const;
    bool isPagedRow(const IndexPath& indexPath) const { return indexPath.section == 0 && rows().size() > 1; }

    void refreshAllData() override;
    bool implementsPressedClose() const override { return true; }
    void pressedClose() override;
    void gettingStartedSettingChanged(const Notification& notification);
    void didTapAtActivityCodeButton() override;
    void didTapAtQRButton() override;

    // Nested scrolling: the page's own scrolling, and a row's list reporting its scrolling.
    void scrollViewDidScroll();
    void innerScrollViewDidScroll(ScrollView& scrollView) override;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& collectionView, const QString& kind, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void registerDataSource(NestedDataSource& source);
    void dataSourceFinished(std::size_t index);
    void watchListAtTop(ScrollView& list);

    HeaderActionDelegate* delegate_ = nullptr;
    std::unique_ptr<GettingStartedActivitiesDataSource> gettingStarted_;
    std::unique_ptr<StudentMyActivitiesDataSource> myActivities_;
    NestedRefreshTracker refresh_;
    bool hasDismissedGettingStarted_ = false;
    QPointer<ClassroomSectionHeaderViewController> banner_;
    // Measures the list row with a row cell's insets and spacings.
    NestedContentOuterCollectionViewCell sizingCell_;
    QPointer<ScrollView> watchedList_;
    NotificationCenter::Token settingToken_ = 0;
};

}  // namespace kuldar
