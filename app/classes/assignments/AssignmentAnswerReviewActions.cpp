// The answer review's actions: approving the student's work, cancelling the assignment for the
// student (each asked first, then sent, then reported to the student list), opening the student's
// program on a detached copy, and a tapped picture at full size.
#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/classes/assignments/AssignmentAnswerReviewViewController.h"
#include "app/classes/assignments/AssignmentDetailsViewDelegate.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/ActivityManager.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"


namespace kuldar {

namespace {

void track(std::optional<QString> EventName::*event, const QVariantMap& properties = {}) {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
}

// A question with the action that goes ahead and "Cancel", which does nothing.
void confirm(ViewController& screen, QObject* sender, const QString& message, const QString& action, UIAlertAction::Style style,
             std::function<void()> proceed) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), localized(message), UIAlertController::Style::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(action), style, [proceed](const UIAlertAction&) { proceed(); }));
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel, [](const UIAlertAction&) {}));
    showFromViewController(*sheet, screen, sender, true);
}

}  // namespace

void AssignmentAnswerReviewViewController::approveButtonTapped(QObject* sender) {
    QPointer<AssignmentAnswerReviewViewController> self(this);
    confirm(*this, sender, QStringLiteral("Are you sure you want to approve this activity?"), QStringLiteral("Approve"),
            UIAlertAction::Style::Default, [self] {
                if (self) self->approve();
            });
}

void AssignmentAnswerReviewViewController::cancelButtonTapped(QObject* sender) {
    QPointer<AssignmentAnswerReviewViewController> self(this);
    confirm(*this, sender, QStringLiteral("Are you sure you want to cancel this assignment?"), QStringLiteral("Cancel Assignment"),
            UIAlertAction::Style::Destructive, [self] {
                if (self) self->cancelAssignment();
            });
}

// A student without a started activity has nothing to approve: no request with an empty id.
void AssignmentAnswerReviewViewController::approve() {
    const QString challengeId = student_ ? student_->challengeId().value_or(QString()) : QString();
    if (challengeId.isEmpty()) {
        showError(*this, std::nullopt);
        return;
    }
    startActivityWithText(*this, localized(QStringLiteral("Approving...")));
    Futures::handleToEnd(
        ActivityManager::sharedInstance().approveStudentChallenge(challengeId), this,
        [this](const QJsonValue&) {
            track(&EventName::assignmentApproved);
            showSuccess(*this, localized(QStringLiteral("Activity Approved!")));
            if (AssignmentDetailsViewDelegate* list = assignmentDelegate()) list->approvedAssignmentForStudent(student_);
        },
        [this](const Error& error) { showError(*this, error); });
}

void AssignmentAnswerReviewViewController::cancelAssignment() {
    const QString assignment = assignmentId_.value_or(QString());
    const QString studentId = student_ ? student_->identifier().value_or(QString()) : QString();
    if (assignment.isEmpty() || studentId.isEmpty()) {
        showError(*this, std::nullopt);
        return;
    }
    startActivityWithText(*this, localized(QStringLiteral("Cancelling...")));
    Futures::handleToEnd(
        ActivityManager::sharedInstance().cancelAssignmentForStudent(assignment, studentId), this,
        [this](const ActivityAssignmentList&) {
            track(&EventName::classAssignmentCanceled);
            showSuccess(*this, localized(QStringLiteral("Assignment Cancelled!")));
            if (AssignmentDetailsViewDelegate* list = assignmentDelegate()) list->cancelledAssignmentForStudent(student_);
        },
        [this](const Error& error) { showError(*this, error); });
}

// The teacher works on a copy that is never stored, so the student's program stays as it was;
// the view event names the student's program, not the copy.
void AssignmentAnswerReviewViewController::viewButtonTapped(QObject*) {
    if (!program_) return;
    loadProgram(program_->detachedCopy(), program_->identifier());
}

void AssignmentAnswerReviewViewController::loadProgram(const ProgramModelPtr& program, const std::optional<QString>& viewedProgramId) {
    if (!program) return;
    std::optional<QString> EventName::*event = nullptr;
    switch (program->contentType()) {
    case ProgramModel::ContentTypeUser: event = &EventName::myProgramViewed; break;
    case ProgramModel::ContentTypeSample: event = &EventName::kuldarProgramViewed; break;
    case ProgramModel::ContentTypeDetails: event = &EventName::communityProgramViewed; break;
    default: break;
    }
    if (event) {
        QVariantMap properties;
        if (const std::optional<QString> key = Analytics::word(&PropertyKey::programId)) properties.insert(*key, viewedProgramId.value_or(QString()));
        track(event, properties);
    }
    performSegue(canvasSegue, QVariant::fromValue(program));
}

// The program screen rises over the whole window from the bottom, without blur. The base's
// preparation (the supported robots) has nothing to do here.
void AssignmentAnswerReviewViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    auto* canvas = qobject_cast<CanvasContainerViewController*>(segue.destination());
    if (!canvas) return;
    drawerTransitioningDelegate_ = std::make_unique<DrawerTransitioningDelegate>(DrawerType::Bottom, -1, false);
    canvas->setModalPresentationStyle(PresentationStyle::Custom);
    canvas->setTransitioningDelegate(drawerTransitioningDelegate_.get());
    canvas->setupWithProgram(sender.value<ProgramModelPtr>(), 0);
}

void AssignmentAnswerReviewViewController::imageCellDidTapImage(QWidget* imageView, const std::shared_ptr<ImageContainerModel>& images) {
    mediaPresenter_ = FullScreenMediaPresenter::initWithImages(images, this, imageView);
    if (mediaPresenter_) mediaPresenter_->show();
}

}  // namespace kuldar
