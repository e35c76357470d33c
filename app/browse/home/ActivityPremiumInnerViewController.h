#pragma once

#include "app/browse/home/NestedModel.h"
#include "app/content/ActivityModel.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <QPointer>

namespace kuldar {

class Button;

// The horizontal pager of one sub-category's activity cards on a category page, with a page
// button at each end (purple on even rows, pink on odd ones) that shows only while there is more
// to see on its side. A tapped card opens the activity's details, or the learner's started
// activity, in the details drawer. Main thread only.
class ActivityPremiumInnerViewController : public AppViewController,
                                           public CollectionViewDataSource,
                                           public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ActivityPremiumInner");
    static inline const QString activityDetailsSegue = QStringLiteral("ActivityDetailsSegue");
    static inline const QString unwindToNavContainerAction = QStringLiteral("unwindToNavContainer");
    static constexpr double sectionInset = 10;
    static constexpr unsigned minimumCardsPerRow = 2;
    // The size of the bundle's page-button pictures.
    static constexpr int pageButtonWidth = 32;
    static constexpr int pageButtonHeight = 64;

    explicit ActivityPremiumInnerViewController(QWidget* parent = nullptr);

    CollectionView* collectionView() const { return collectionView_; }
    Button* leftPageButton() const;
    Button* rightPageButton() const;
    const QList<ActivityModelPtr>& activities() const { return activities_; }
    void setActivities(const QList<ActivityModelPtr>& activities);
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index) { itemIndex_ = index; }

    // Keeps the row's position on its page and hides both page buttons; the row's model is not
    // needed here.
    void setupWith(const NestedModel& model, int itemIndex);
    // "componentHorizontalScroll" + "Purple" (even rows) or "Pink" (odd rows) + "L" or "R".
    static QString pageButtonImageName(int itemIndex, bool left);
    void updatePageButtonVisibility();
    void pressedLeftPageButton();
    void pressedRightPageButton();

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

    void prepareForSegue(Segue& segue, const QVariant& sender) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPageButtonImages();
    // The button a display change of that item concerns; none for a middle item.
    Button* buttonForItem(const IndexPath& indexPath) const;
    // Scrolls on the next turn of the main queue, unless this pager has gone by then.
    void scrollLater(bool toRight);

    QPointer<CollectionView> collectionView_;
    QPointer<Button> leftPageButton_;
    QPointer<Button> rightPageButton_;
    QList<ActivityModelPtr> activities_;
    int itemIndex_ = 0;
};

}  // namespace kuldar
