#pragma once

#include "app/classes/assignments/AssignButtonDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <QPointer>
#include <QSize>
#include <QSizeF>

#include <memory>

class QLabel;

namespace kuldar {

class ActivityAssignmentModel;
class AssignmentClassesDelegate;
class Button;
class CollectionView;
class SolidButton;

// The pop-out card of one assignment's classes, a column of class buttons: a class closes the
// card and tells the delegate; "View Activity" asks the delegate to open the assigned activity
// and leaves the card to it. The presenter sets the assignment and the delegate. Main thread only.
class AssignmentClassesViewController : public AppViewController,
                                        public AssignButtonDelegate,
                                        public CollectionViewDataSource,
                                        public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("AssignmentClasses");
    static constexpr double itemHeight = 40;
    static constexpr double cornerRadius = 4;
    // The card's size over a list of that size: at most 400 wide and tall enough for the
    // classes (50 each and 165 for the rest), at most 0.9 and 0.6 of the list, whole points.
    static QSize popupSize(const QSizeF& listSize, int classCount);

    explicit AssignmentClassesViewController(QWidget* parent = nullptr);

    const std::shared_ptr<ActivityAssignmentModel>& assignment() const { return assignment_; }
    void setAssignment(std::shared_ptr<ActivityAssignmentModel> assignment);
    AssignmentClassesDelegate* delegate() const { return delegate_; }
    void setDelegate(AssignmentClassesDelegate* delegate) { delegate_ = delegate; }
    CollectionView* collectionView() const { return collectionView_; }
    SolidButton* viewActivityButton() const { return viewActivityButton_; }
    Button* cancelButton() const { return cancelButton_; }

    std::optional<QString> analyticsScreenTitle() const override;
    void assignmentClassSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass) override;
    void cancelTapped();
    void viewAssignment();

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override { Q_UNUSED(collectionView); return 1; }
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void viewDidLoad() override;

private:
    std::shared_ptr<ActivityAssignmentModel> assignment_;
    AssignmentClassesDelegate* delegate_ = nullptr;
    QLabel* titleLabel_ = nullptr;  // children of the screen
    CollectionView* collectionView_ = nullptr;
    SolidButton* viewActivityButton_ = nullptr;
    Button* cancelButton_ = nullptr;
};

}  // namespace kuldar
