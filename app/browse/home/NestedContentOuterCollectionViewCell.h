#pragma once

#include "app/browse/home/NestedContentOuterCollectionViewCellDelegate.h"
#include "app/browse/home/NestedModel.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QPointer>

namespace kuldar {

class ContentCollectionViewController;
class NavContainerDelegate;

// The cell of one row of a nested page: it makes the row's controller from the scene its kind
// names, hands it the row's data source, embeds its view beneath everything else and serves as
// the delegate of the controller's strip of cards. It keeps the controller until it is set up
// again or reused. Main thread only.
class NestedContentOuterCollectionViewCell : public ContentCollectionViewCell, public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("NestedContentOuterCell");
    static constexpr double lineSpacing = 5;
    static constexpr double sectionInset = 10;
    static constexpr unsigned minimumCardsPerRow = 2;

    explicit NestedContentOuterCollectionViewCell(QWidget* parent = nullptr);
    ~NestedContentOuterCollectionViewCell() override;

    NavContainerDelegate* navContainerDelegate() const { return navContainerDelegate_; }
    double additionalBottomPadding = 0;
    ContentCollectionViewController* contentCollectionViewController() const;
    NestedContentOuterCollectionViewCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(NestedContentOuterCollectionViewCellDelegate* delegate) { delegate_.set(delegate); }
    // The row controller's strip of cards; none without a controller.
    CollectionView* collectionView() const;

    virtual void setupWithModel(const NestedModel& model, NavContainerDelegate* navContainerDelegate, int itemIndex,
                                bool enableScrolling = false);
    // Takes the row controller's view out and drops the controller.
    virtual void prepareForReuse();

    // The strip's delegate.
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    // The gap the cards' width leaves them, so that a list of lines holds as many as were measured.
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;
    virtual void scrollViewDidScroll(ScrollView& scrollView);

private:
    void watchScrolling(CollectionView* strip);

    NavContainerDelegate* navContainerDelegate_ = nullptr;
    QPointer<ContentCollectionViewController> contentCollectionViewController_;
    WeakDelegate<NestedContentOuterCollectionViewCellDelegate> delegate_;
};

}  // namespace kuldar
