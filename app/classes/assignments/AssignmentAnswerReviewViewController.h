#pragma once

#include "app/browse/details/ContentDetailsViewController.h"
#include "app/classes/assignments/AssignmentAnswersDelegate.h"
#include "app/classes/assignments/AssignmentReviewFooter.h"
#include "app/classes/assignments/AssignmentReviewScreen.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace kuldar {

class AssignmentAnswersReviewDataSource;
class AssignmentDetailsViewDelegate;
class ClassStudentModel;
class DrawerTransitioningDelegate;
class FullScreenMediaPresenter;
class SolidButton;
class StudentAssignmentReviewModel;

// The teacher's review of one student's work on an assignment, pushed by the class's student
// list: the student's answer to every step, and in the footer approving the finished work,
// cancelling the assignment for the student and opening their program on a detached copy. It
// loads nothing; what the teacher did goes back to the student list, which closes it.
// Main thread only.
class AssignmentAnswerReviewViewController : public ContentDetailsViewController,
                                             public AssignmentAnswersDelegate,
                                             public AssignmentReviewScreen {
    Q_OBJECT
public:
    // Where the class's student list's "assignmentReviewSegue" leads.
    static inline const QString sceneIdentifier = QStringLiteral("AssignmentAnswerReview");
    static inline const QString canvasSegue = QStringLiteral("Canvas");
    static constexpr int buttonHeight = 44;
    static constexpr int footerSideInset = 16;
    static constexpr int buttonSpacing = 11;

    explicit AssignmentAnswerReviewViewController(QWidget* parent = nullptr);
    ~AssignmentAnswerReviewViewController() override;

    // Before the view loads: the review's data (the model is not kept) and the student list.
    void setupWithStudentReviewModel(const std::shared_ptr<StudentAssignmentReviewModel>& review,
                                     AssignmentDetailsViewDelegate* delegate) override;

    const std::shared_ptr<ClassStudentModel>& student() const { return student_; }
    const StepList& steps() const { return steps_; }
    const ProgramModelPtr& program() const { return program_; }
    const std::optional<QString>& assignmentId() const { return assignmentId_; }
    AssignmentAnswersReviewDataSource* answersDataSource() const { return answersDataSource_.get(); }
    SolidButton* approveButton() const { return approveButton_; }
    SolidButton* canvasButton() const { return canvasButton_; }
    SolidButton* cancelAssignmentButton() const { return cancelAssignmentButton_; }
    FullScreenMediaPresenter* mediaPresenter() const { return mediaPresenter_.get(); }
    DrawerTransitioningDelegate* drawerTransitioningDelegate() const { return drawerTransitioningDelegate_.get(); }
    // The student list, while it is there.
    AssignmentDetailsViewDelegate* assignmentDelegate() const;
    double footerHeight() const;

    void approveButtonTapped(QObject* sender);
    void cancelButtonTapped(QObject* sender);
    void viewButtonTapped(QObject* sender);
    // Opens `program` on the program screen; the view event names `viewedProgramId`.
    void loadProgram(const ProgramModelPtr& program, const std::optional<QString>& viewedProgramId);

    void setupDataSource() override;
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    // The rows join into one card: the top row's rounded top, middle rows, the spacer's rounded bottom.
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView, int section) override;
    void imageCellDidTapImage(QWidget* imageView, const std::shared_ptr<ImageContainerModel>& images) override;

    // The screen under "Activities", with its "Canvas" segue and its rows' layouts.
    static void registerScenes(SceneRegistry& registry);

protected:
    void viewDidLoad() override;

private:
    void buildFooter();
    void applyFooter();
    void approve();
    void cancelAssignment();
    AssignmentReviewFooter footer() const;

    std::shared_ptr<ClassStudentModel> student_;
    StepList steps_;
    ProgramModelPtr program_;
    std::optional<QString> assignmentId_;
    AssignmentDetailsViewDelegate* assignmentDelegate_ = nullptr;
    // Set when the student list is a QObject: tells whether it is still there.
    QPointer<QObject> assignmentDelegateObject_;
    bool delegateIsObject_ = false;
    std::unique_ptr<AssignmentAnswersReviewDataSource> answersDataSource_;
    QWidget* topRow_ = nullptr;  // children of the footer
    QWidget* bottomRow_ = nullptr;
    SolidButton* approveButton_ = nullptr;
    SolidButton* canvasButton_ = nullptr;
    SolidButton* cancelAssignmentButton_ = nullptr;
    std::unique_ptr<FullScreenMediaPresenter> mediaPresenter_;
    std::unique_ptr<DrawerTransitioningDelegate> drawerTransitioningDelegate_;
};

}  // namespace kuldar
