// The steps screen's answers: choices and marks picked in the list, answers the cells report,
// the removal warning, sending through the challenge and what follows a saved answer.
#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/EventName.h"
#include "app/analytics/PropertyKey.h"
#include "app/analytics/PropertyValue.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/content/records/StepModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/factory/PopupFactory.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

namespace kuldar {

namespace {

// Turns a tapped choice, an answer reported by a cell or a confirmed removal into one sending
// path. The step is found from the view that reported it, the challenge is found or started, and
// the answer is sent through it. After a successful sending the step's section is reloaded, an
// event is tracked and the delegate is told, either at once or from the result popup of a choice.
// A failure shows the error and sets the section up again. Alert and popup callbacks hold the
// screen through a QPointer, since they can outlast it.
QString trov(const QString& text) { return Macros::trovString(text); }

// A step without an answer model counts as Invalid, so callers can compare kinds without a null
// check.
StepAnswerType kindOf(const StepModel& step) {
    return step.stepAnswer() ? step.stepAnswer()->stepAnswerType() : StepAnswerTypeInvalid;
}

// Empty stands for three cases alike: no answer model, no bound challenge answer, and a bound one
// without text.
QString boundAnswer(const StepModel& step) {
    const std::shared_ptr<ChallengeAnswerModel> bound = step.stepAnswer() ? step.stepAnswer()->challengeAnswer() : nullptr;
    return bound ? bound->answer().value_or(QString()) : QString();
}

// A choice step's current choice: the bound answer, else the last wrong one.
QString currentChoice(const StepModel& step) {
    const std::shared_ptr<ChallengeAnswerModel> bound = step.stepAnswer() ? step.stepAnswer()->challengeAnswer() : nullptr;
    if (!bound) return {};
    const QString answer = bound->answer().value_or(QString());
    // With an empty answer and a wrong answer of "B" this gives "B", so a second tap on B reads as
    // taking it back and not as choosing it again.
    return answer.isEmpty() ? bound->wrongAnswer().value_or(QString()) : answer;
}

// The key is a pointer to a PropertyKey member that Analytics::word resolves. A key without a word
// leaves the property out.
void insertWord(QVariantMap& properties, std::optional<QString> PropertyKey::*key, const QVariant& value) {
    if (const std::optional<QString> word = Analytics::word(key)) properties.insert(*word, value);
}

}  // namespace

// Compares addresses, not contents: an equal copy of a step is not found. Gives -1 for that and
// when there is no activity.
int ActivityStepContainerScreen::sectionOfStep(const StepModel& step) const {
    if (!activity_) return -1;
    const StepList& steps = activity_->steps();
    for (int i = 0; i < steps.size(); ++i)
        if (steps.at(i).get() == &step) return i;
    return -1;
}

// Climbs the parents to the nearest list cell, so a button deep inside a cell can be the sender.
// The climb ends at that cell even when the list has no path for it; the result is then null, as
// it is for a null view.
std::shared_ptr<StepModel> ActivityStepContainerScreen::stepModelForView(QWidget* view) const {
    for (QWidget* at = view; at; at = at->parentWidget())
        if (auto* cell = qobject_cast<CollectionViewCell*>(at)) {
            const std::optional<IndexPath> path = collectionView_->indexPathForCell(cell);
            return path ? stepAt(path->section) : nullptr;
        }
    return nullptr;
}

void ActivityStepContainerScreen::selectAnswerItem(const IndexPath& indexPath) {
    const std::shared_ptr<StepModel> step = stepAt(indexPath.section);
    if (!step || !step->stepAnswer()) return;
    const StepAnswerType kind = kindOf(*step);
    // Only choices and check boxes are answered by selecting an item; other kinds report through
    // their own cells.
    if (kind != StepAnswerTypeMultipleChoice && kind != StepAnswerTypeComplete) return;
    const QStringList choices = step->stepAnswer()->choices();
    const int answerItems = kind == StepAnswerTypeComplete ? 1 : std::max(int(choices.size()), 1);
    // The answer items are taken to be the last rows of the step, so the first is found by
    // counting back. With 9 rows and 4 choices, first is 5 and row 7 picks choices[2].
    const int first = layoutOfStep(indexPath.section).count() - answerItems;
    // Row 0 needs its own test: with a single row and 4 choices, first is -3, and row 0 would
    // otherwise pass as an answer.
    if (indexPath.row < first || indexPath.row == 0) return;
    QString answer;
    if (kind == StepAnswerTypeComplete) {
        // A ticked box is stored as the text "on" and an unticked one as empty text, so a tap
        // switches between the two.
        answer = boundAnswer(*step) == QStringLiteral("on") ? QString() : QStringLiteral("on");
    } else {
        const QString chosen = choices.value(indexPath.row - first);
        answer = currentChoice(*step) == chosen ? QString() : chosen;
    }
    // The step is looked up again from this cell, so without a cell nothing is sent.
    stepAnswerCellDidFinishWithAnswer(answer, collectionView_->cellForItemAtIndexPath(indexPath));
}

void ActivityStepContainerScreen::stepAnswerCellDidFinishWithAnswer(const QString& answer, QWidget* sender) {
    const std::shared_ptr<StepModel> step = stepModelForView(sender);
    if (!step) return;
    // The warning may still be open when the screen is destroyed; the submission then does
    // nothing.
    QPointer<ActivityStepContainerScreen> self(this);
    auto submission = [self, answer, step] {
        if (self) self->sendAnswerForStep(answer, step);
    };
    // Emptying an answer asks first, except for a check box, where unticking is an ordinary tap
    // and goes straight through.
    if (answer.isEmpty() && kindOf(*step) != StepAnswerTypeComplete)
        showRemovingAnswerWarningWithMessage(trov(removeAnswerMessage), sender, submission);
    else
        submission();
}

void ActivityStepContainerScreen::stepAnswerCellDidTapDeleteImage(StepBaseCollectionViewCell* cell) {
    const std::shared_ptr<StepModel> step = stepModelForView(cell);
    if (!step) return;
    QPointer<ActivityStepContainerScreen> self(this);
    // An empty answer is how a photo is removed, and here the learner is asked every time.
    showRemovingAnswerWarningWithMessage(trov(removeAnswerMessage), cell, [self, step] {
        if (self) self->sendAnswerForStep(QString(), step);
    });
}

void ActivityStepContainerScreen::sendAnswerForStep(const QString& answer, const std::shared_ptr<StepModel>& step) {
    QPointer<ActivityStepContainerScreen> self(this);
    // unwrap flattens the nested future, so a failure to start the challenge and a failure to send
    // end in the same error handler. The success handler is empty because submitAnswer has already
    // done the follow-up.
    Futures::handleToEnd(
        challengeForActivity()
            .then(this, [self, answer, step](const std::shared_ptr<ChallengeModel>& challenge) { return self->submitAnswer(answer, step, challenge); })
            .unwrap(),
        this, [] {},
        [self, step](const Error& error) {
            showError(*self, error);
            self->reloadSectionOfStep(*step);
        });
}

void ActivityStepContainerScreen::showRemovingAnswerWarningWithMessage(const QString& message, QWidget* sender, std::function<void()> action) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::ActionSheet);
    QPointer<ActivityStepContainerScreen> self(this);
    // Looked up now, while the sender still sits in its cell; by the time a button is pressed the
    // list may have reused that cell for another step.
    const std::shared_ptr<StepModel> step = stepModelForView(sender);
    sheet->addAction(UIAlertAction::actionWithTitle(trov(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel, [self, step](const UIAlertAction&) {
        // Nothing was sent, but the cell may already show the answer as removed, so it is set up
        // again from the model.
        if (self && step) self->reloadSectionOfStep(*step);
    }));
    sheet->addAction(UIAlertAction::actionWithTitle(trov(QStringLiteral("Continue")), UIAlertAction::Style::Destructive,
                                                    [action](const UIAlertAction&) {
                                                        if (action) action();
                                                    }));
    showFromViewController(*sheet, *this, sender, true);
}

QFuture<void> ActivityStepContainerScreen::submitAnswer(const QString& answer, const std::shared_ptr<StepModel>& step,
                                                        const std::shared_ptr<ChallengeModel>& challenge) {
    // Reported as a failed future, so it reaches the same error handler as a failed sending.
    if (!challenge || !step) return Futures::failed<void>(Error("ActivityStepContainerViewController", 0, "The answer has no activity to go to."));
    // Equal identifiers mark a challenge that exists on this device only.
    const bool hasServiceCopy = challenge->identifier() != challenge->localId();
    if (hasServiceCopy) startActivityWithText(*this, trov(submittingText));
    const HudProgress progress(*this, trov(submittingText));
    // A device-only answer shows no HUD, so no progress either; late reports are dropped once
    // the sending has ended, however it went.
    auto report = hasServiceCopy ? progress.callback() : ChallengeModel::ProgressBlock([](double) {});
    // Taking the future itself, not its value, makes this run after a failure too, so the progress
    // is ended either way. waitForFinished then rethrows the sending's error, which skips
    // finishSubmitAnswer and passes the error on to sendAnswerForStep.
    return challenge->sendAnswer(answer, step, report).then(this, [this, answer, step, challenge, progress](QFuture<ChallengeModel::AnswerPtr> sent) {
        progress.end();
        sent.waitForFinished();
        finishSubmitAnswer(answer, step, challenge);
    });
}

void ActivityStepContainerScreen::finishSubmitAnswer(const std::optional<QString>& answer, const std::shared_ptr<StepModel>& step,
                                                     const std::shared_ptr<ChallengeModel>& challenge) {
    const StepAnswerType kind = kindOf(*step);
    // A choice keeps its fold for now; the result popup's callback refolds it if the answer was
    // correct.
    reloadStep(*step, kind != StepAnswerTypeMultipleChoice);
    // Also ends the HUD that challengeForActivity puts up while starting a challenge, which a
    // device-only answer would otherwise leave standing.
    stopActivity(*this);
    if (startedNewChallenge_)
        showToast(*this, trov(QStringLiteral("Activity Started")), ImageColor::bundledImageNamed(QStringLiteral("activity_white")).rendered());
    QVariantMap properties;
    const bool correct = answer && step->stepAnswer() && *answer == step->stepAnswer()->correctAnswer().value_or(QString());
    // Reported counting from one: a step of order 2 is sent as 3.
    insertWord(properties, &PropertyKey::stepNumber, step->order() + 1);
    std::optional<QString> EventName::*event = &EventName::stepCompleted;
    if (kind == StepAnswerTypeMultipleChoice) {
        event = &EventName::multipleChoiceAssessment;
        insertWord(properties, &PropertyKey::activityId, activity_ ? activity_->identifier().value_or(QString()) : QString());
        insertWord(properties, &PropertyKey::status, Analytics::word(correct ? &PropertyValue::correct : &PropertyValue::incorrect).value_or(QString()));
    } else {
        insertWord(properties, &PropertyKey::totalSteps, activity_ ? activity_->steps().size() : 0);
        insertWord(properties, &PropertyKey::percentComplete, challenge ? challenge->progression() : 0);
    }
    // The delegate is told in one of two places: here, or for a non-empty choice in the popup's
    // callback. A choice taken back has no result to show, so it counts as finished here.
    const bool finished = kind != StepAnswerTypeMultipleChoice || answer.value_or(QString()).isEmpty();
    if (!finished) showYourResultPopup(correct, step);
    if (kind == StepAnswerTypePhoto) showToast(*this, trov(QStringLiteral("Upload successful")));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
    if (finished && delegate_) delegate_->activityStepContainerDidFinishStep();
    closeMediaViewerShowingStep(*step);
}

void ActivityStepContainerScreen::showYourResultPopup(bool correct, const std::shared_ptr<StepModel>& step) {
    const QString text = correct ? QStringLiteral("Correct answer! Program on!") : QStringLiteral("Oops, that wasn't the right answer. Try again!");
    QPointer<ActivityStepContainerScreen> self(this);
    // The popup is the caller's to delete: the last one has gone by the time the next is shown.
    if (resultPopup_) resultPopup_->deleteLater();
    resultPopup_ = PopupFactory::yourResultAnswerPopupWith(trov(text), [self, correct, step] {
        if (!self) return;
        // A wrong answer passes false, so the fold is left as it is for another try.
        self->reloadStep(*step, correct);
        if (self->delegate_) self->delegate_->activityStepContainerDidFinishStep();
    });
    if (resultPopup_) resultPopup_->showFromWindowAnimated(true);
}

PopupViewControllerAnimation* ActivityStepContainerScreen::resultPopup() const { return resultPopup_; }

void ActivityStepContainerScreen::reloadStep(const StepModel& step, bool refold) {
    const int section = sectionOfStep(step);
    if (section < 0) return;
    // Must come before the reload, because header cells read the collapsed state while they are
    // being built.
    if (refold) updateCollapsedStateAtIndex(section);
    collectionView_->reloadSections({section});
}

// For a cancelled removal or a failed sending: no answer was saved, so the fold stays as it is.
void ActivityStepContainerScreen::reloadSectionOfStep(const StepModel& step) { reloadStep(step, false); }

}  // namespace kuldar
