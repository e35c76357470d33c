#pragma once

#include "app/classes/assignments/AssignmentDetailsViewDelegate.h"
#include "app/content/classes/AssignmentClassModel.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <memory>
#include <optional>

namespace kuldar {

class ActivityAssignmentModel;
class ActivityClassDelegate;
class Button;
class CollectionView;

// One class's learners in one assignment, the root of a drawer opened from the assignments list:
// those waiting for review first, then the unfinished, then the approved. A learner who started
// opens their answers for review; the teacher can withdraw the assignment from the whole class.
// The review reports back approvals and withdrawals, which this list shows in place. It works on
// the class object the list holds, so the list shows the same learners until it reloads. Main
// thread only.
class ActivityClassDetailsViewController : public AppViewController,
                                           public AssignmentDetailsViewDelegate,
                                           public CollectionViewDataSource,
                                           public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ActivityClassDetails");
    static inline const QString navigationScene = QStringLiteral("ActivityClassDetailsNavigation");
    static inline const QString reviewSegue = QStringLiteral("assignmentReviewSegue");
    // The answer review's scene, registered by the review itself.
    static inline const QString reviewScene = QStringLiteral("AssignmentAnswerReview");
    static constexpr double itemSideInset = 16;
    static constexpr double itemHeight = 70;
    static constexpr double verticalInset = 8;

    // Waiting for review, then unfinished, then approved; by name within each, case aside.
    static ClassStudentList sortedStudents(ClassStudentList students);
    // The row's background piece in a stack of `count`: none for a row alone.
    static std::optional<QString> backgroundForRow(int row, int count);

    explicit ActivityClassDetailsViewController(QWidget* parent = nullptr);

    // What an opener hands the drawer's segue: the class record it holds (the list works on that
    // very object) and the assignment.
    static QVariant segueSender(const std::shared_ptr<AssignmentClassModel>& assignmentClass,
                                const std::shared_ptr<ActivityAssignmentModel>& assignment);
    // Sets up the learners list at the root of the segue's drawer from such a sender; answers it,
    // or none when the segue leads elsewhere.
    static ActivityClassDetailsViewController* prepareFromSegue(Segue& segue, const QVariant& sender, ActivityClassDelegate* delegate);

    const std::shared_ptr<AssignmentClassModel>& assignmentClass() const { return assignmentClass_; }
    // Sorts the class's learners in place once the view is loaded (at once when it already is).
    void setAssignmentClass(std::shared_ptr<AssignmentClassModel> assignmentClass);
    const std::optional<QString>& assignmentId() const { return assignmentId_; }
    void setAssignmentId(std::optional<QString> identifier) { assignmentId_ = std::move(identifier); }
    ActivityClassDelegate* delegate() const { return delegate_; }
    void setDelegate(ActivityClassDelegate* delegate) { delegate_ = delegate; }
    CollectionView* collectionView() const { return collectionView_; }
    QWidget* footerWhiteOutView() const { return footerWhiteOutView_; }
    Button* cancelAssignmentButton() const { return cancelAssignmentButton_; }

    std::optional<QString> analyticsScreenTitle() const override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    void closeButtonTapped();
    void cancelAssignmentTapped(QObject* sender);
    // Opens the review of the learner at the row, once their answers (and program) are in.
    void openStudentAtRow(int row);

    // AssignmentDetailsViewDelegate.
    void approvedAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) override;
    void cancelledAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) override;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override { Q_UNUSED(collectionView); return 1; }
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView, int section) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void applyColours();
    void setupNavigationItems();
    void showClass();
    void cancelAssignmentForClass();
    ClassStudentList students() const;
    void showStudents(const ClassStudentList& students);

    std::shared_ptr<AssignmentClassModel> assignmentClass_;
    std::optional<QString> assignmentId_;
    ActivityClassDelegate* delegate_ = nullptr;
    CollectionView* collectionView_ = nullptr;  // children of the screen
    QWidget* footerWhiteOutView_ = nullptr;
    Button* cancelAssignmentButton_ = nullptr;
};

}  // namespace kuldar
