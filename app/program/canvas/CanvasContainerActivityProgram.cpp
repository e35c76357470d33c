// Activity mode's program: the user's copy of the activity's default program, the choice of the
// program to show, the new-program sheet, starting the activity and the live query that follows
// the activity's program in the store.
#include "app/program/canvas/CanvasContainerActivityMode.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/CanvasActivities.h"
#include "app/program/canvas/CanvasActivityRules.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasContainerViewControllerDelegate.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"

#include <QPromise>

namespace kuldar {

using namespace CanvasActivityRules;

namespace {

// The errors raised in this file carry this domain and code -1. Those for an activity that cannot
// be started also have a text to show, while the one for a new-program sheet that gives no program
// has none.
const QString screenDomain = QStringLiteral("CanvasContainerViewController");

}  // namespace

// The user's own copy, private, under the started activity. Its file is under the activity too:
// the first save of that file is what makes the copy the activity's program (a file without an
// activity would be copied into My Programs instead, and each opening would copy it again).
ProgramModelPtr CanvasContainerActivityMode::programShallowCopy(const ProgramModel& program) const {
    // The changes below go to the copy, so the activity's default program keeps its own values. A
    // null copy ends up in initializeProgramForActivity, which drops it without marking the set-up
    // as done.
    ProgramModelPtr copy = program.detachedCopy();
    if (!copy) return nullptr;
    copy->setIsPublic(false);
    // Without a started activity this is empty and is still written to both the program and its
    // file, so an identifier carried over from the default program does not stay on the copy.
    const std::optional<QString> challengeIdentifier = challenge_ ? challenge_->identifier() : std::nullopt;
    copy->setChallengeId(challengeIdentifier);
    if (const ProgramFileModelPtr file = copy->programFile()) file->setChallengeId(challengeIdentifier);
    return copy;
}

// Picks the first program available: the one already attached to the started activity, then a
// fresh copy of the default program, then the one on the canvas, and last the new-program sheet.
// The attached program comes before the default one, so reopening an activity shows the user's
// work and not a new copy. After a failed load the first two are skipped, as they would lead back
// to the same kind of program, and the choice starts at the canvas.
QFuture<ProgramModelPtr> CanvasContainerActivityMode::programForActivity() {
    if (!screen_.lastProgramLoadFailed_) {
        if (challenge_)
            if (ProgramModelPtr attached = activities_.challengeProgram(*challenge_)) return Futures::ready(attached);
        if (activity_ && activity_->defaultProgram()) return Futures::ready(programShallowCopy(*activity_->defaultProgram()));
    }
    if (screen_.canvas_)
        if (ProgramModelPtr shown = screen_.canvas_->program()) return Futures::ready(shown);
    return askForNewProgram();
}

QFuture<ProgramModelPtr> CanvasContainerActivityMode::askForNewProgram() {
    // The promise is shared because the sheet's callback and both endings of attachNewProgram need
    // it, and a QPromise can only be moved. Each path has to finish it: until then the future
    // stays open, programSetUpUnderWay_ stays set and further set-ups are turned away.
    auto promise = std::make_shared<QPromise<ProgramModelPtr>>();
    promise->start();
    QFuture<ProgramModelPtr> future = promise->future();
    const QString title = localizedFormat(QStringLiteral("Program for %@"), {activity_ ? activity_->name().value_or(QString()) : QString()});
    QPointer<CanvasContainerActivityMode> self = this;
    activities_.showNewProgramSheet(screen_, title, [self, promise](const ProgramModelPtr& program) {
        // A sheet that ends without a program, or after this object is gone, fails the future.
        // That failure clears the set-up flag, so the next tap can ask again.
        if (!program || !self) {
            promise->setException(std::make_exception_ptr(Error(screenDomain, -1)));
            promise->finish();
            return;
        }
        Futures::handleToEnd(
            self->attachNewProgram(program), self.data(),
            [promise](const ProgramModelPtr& attached) {
                promise->addResult(attached);
                promise->finish();
            },
            [promise](const Error& error) {
                promise->setException(std::make_exception_ptr(error));
                promise->finish();
            });
    });
    return future;
}

// A new program belongs to the started activity: the activity is started first when it is not.
QFuture<ProgramModelPtr> CanvasContainerActivityMode::attachNewProgram(const ProgramModelPtr& program) {
    // Already finished when the activity has an identifier, so the one continuation below serves
    // both cases: it runs at once or after the start.
    QFuture<void> started = Futures::ready();
    if (!challengeId_) {
        startActivityWithText(screen_, localized(QStringLiteral("Starting Activity...")));
        QPointer<CanvasContainerViewController> screen = &screen_;
        started = Futures::handleToEnd(
            activityStepContainerStartChallenge(), this,
            [this](const std::shared_ptr<ChallengeModel>& challenge) {
                if (ActivityStepContainerViewController* list = activityStepsViewController())
                    list->startedChallengeWithId(challenge->identifier().value_or(QString()));
                dismissHud(screen_);
            },
            [this](const Error& error) {
                // The error is shown here and then thrown again, so the continuation that attaches
                // the program is skipped and the failure reaches the promise in askForNewProgram.
                // The last handler, in initializeProgramForActivity, therefore only clears its
                // flag.
                showError(screen_, error);
                throw error;
            });
    }
    return started.then(this, [this, program] {
        // The identifier can be known before the started activity itself is loaded, so
        // challengeId_ stands in while challenge_ is null.
        const std::optional<QString> challengeIdentifier = challenge_ ? challenge_->identifier() : challengeId_;
        const auto attach = [&] {
            program->setChallengeId(challengeIdentifier);
            if (const ProgramFileModelPtr file = program->programFile()) file->setChallengeId(challengeIdentifier);
        };
        if (ObjectStore* store = ObjectStore::defaultStore()) {
            // The link and the program go into the store in one write. The live query selects on
            // challengeId, so a program stored before it was linked would not match. With no store
            // the link is still set, in memory only.
            StoreWrites::inWrite(*store, [&] {
                attach();
                store->addOrUpdate(program);
            });
        } else {
            attach();
        }
        if (AnalyticsManager* analytics = screen_.services_.analytics) {
            QVariantMap properties;
            if (const auto from = Analytics::word(&PropertyKey::from)) properties.insert(*from, Analytics::word(&PropertyValue::activitySteps).value_or(QString()));
            // A program with a virtual environment is reported as virtual whatever its program
            // type; the type value is looked up only for the others.
            const std::optional<QString> type = program->virtualEnv() ? Analytics::word(&PropertyValue::virtual_)
                                                                     : ProgramFileModel::analyticsValueForProgramType(program->programTypeValue());
            if (const auto key = Analytics::word(&PropertyKey::type)) properties.insert(*key, type.value_or(QString()));
            analytics->trackEvent(Analytics::word(&EventName::newProgramCreated), properties);
        }
        return program;
    });
}

// Once per opening: a second set-up (the start of the activity and the button that started it
// both ask) would store a second copy of the default program. Asked again once the program is
// up, the canvas is only brought forward.
void CanvasContainerActivityMode::initializeProgramForActivity() {
    if (programSetUpUnderWay_) return;
    // The last two conditions let a set-up that was done run again when the screen has no program
    // or its last load failed.
    if (programSetUpDone_ && screen_.hasProgram_ && !screen_.lastProgramLoadFailed_) {
        screen_.displayMode_ = isCompact() ? FullCanvas : Split;
        animateContentLayoutChanges(true);
        screen_.initializeCanvas();
        return;
    }
    // Set before the program is asked for, since the new-program sheet can keep the future open
    // for as long as the user takes. Starting the activity from that sheet calls this method
    // again, and the flag makes that call return at once. Both endings clear it.
    programSetUpUnderWay_ = true;
    Futures::handleToEnd(
        programForActivity(), this,
        [this](const ProgramModelPtr& program) {
            programSetUpUnderWay_ = false;
            if (!program) return;
            programSetUpDone_ = true;
            finishProgramSetUp(program);
        },
        [this](const Error&) { programSetUpUnderWay_ = false; });
}

void CanvasContainerActivityMode::finishProgramSetUp(const ProgramModelPtr& program) {
    // True only for a started activity whose identifier is still its local one: with localId "a1"
    // and identifier "a1" the program's identifier is written to the activity, with identifier
    // "77" it is not.
    const bool localOnly = challenge_ && challenge_->localId() && challenge_->localId() == challenge_->identifier();
    if (localOnly)
        if (ObjectStore* store = ObjectStore::defaultStore())
            StoreWrites::inWrite(*store, [&] {
                challenge_->setProgramIdentifier(program->identifier());
                store->addOrUpdate(challenge_);
            });
    screen_.setupWithProgram(program, isCompact() ? FullCanvas : Split);
    updateDisplayModeSlider();
    animateContentLayoutChanges(true);
    screen_.initializeCanvas();
    if (const ProgramFileModelPtr file = program->programFile()) activities_.canvasDidUpdateProgramFile(file);
    if (delegate_) delegate_->didCreateProgram();
}

void CanvasContainerActivityMode::activityStepsCanvasButtonTapped() {
    pauseTextToSpeechOnActivityStepScreen();
    // This check comes before the start, so a public program on the canvas brings up the prompt
    // even when the activity has not been started.
    if (const ProgramModelPtr shown = screen_.canvas_ ? screen_.canvas_->program() : nullptr; shown && shouldShowPublicPromptForProgram(*shown)) {
        showPublicPromptForProgram(*shown);
        return;
    }
    if (!challenge_) {
        startActivityFromButton();
        return;
    }
    initializeProgramForActivity();
}

// The HUD goes whether the start succeeds or not; a failure says why.
void CanvasContainerActivityMode::startActivityFromButton() {
    startActivityWithText(screen_, localized(QStringLiteral("Starting Activity...")));
    Futures::handleToEnd(
        activityStepContainerStartChallenge(), this,
        [this](const std::shared_ptr<ChallengeModel>& challenge) {
            if (ActivityStepContainerViewController* list = activityStepsViewController())
                list->startedChallengeWithId(challenge->identifier().value_or(QString()));
            dismissHud(screen_);
            // With a default program, activityStepContainerStartChallenge has already asked for
            // the set-up, so this call either returns because one is under way or brings the
            // canvas forward. Without a default program this is the call that attaches or asks for
            // one.
            initializeProgramForActivity();
            if (tabletIdiom() && activities_.challengeProgram(*challenge)) screen_.displayMode_ = Split;
            screen_.updateToolbar(true);
            animateContentLayoutChanges(true);
        },
        [this](const Error& error) { showError(screen_, error); });
}

QFuture<std::shared_ptr<ChallengeModel>> CanvasContainerActivityMode::activityStepContainerStartChallenge() {
    if (!stepDelegate_)
        return Futures::failed<std::shared_ptr<ChallengeModel>>(
            Error(screenDomain, -1, localized(QStringLiteral("This activity cannot be started here."))));
    return stepDelegate_->activityStepContainerStartChallenge().then(this, [this](const std::shared_ptr<ChallengeModel>& started) {
        if (!started) throw Error(screenDomain, -1, localized(QStringLiteral("This activity cannot be started here.")));
        // Both fields are set before the calls below: the live query needs challengeId_ and
        // returns without it, and the copy of the default program takes its identifier from
        // challenge_.
        challengeId_ = started->identifier();
        challenge_ = started;
        initializeChallengeProgramToken();
        if (activity_ && activity_->defaultProgram()) {
            initializeProgramForActivity();
            if (tabletIdiom()) screen_.displayMode_ = Split;
            animateContentLayoutChanges(true);
        }
        updateProgressViews();
        return started;
    });
}

// Started once: a later change of the started activity keeps the first query.
void CanvasContainerActivityMode::initializeChallengeProgramToken() {
    // A call made before the activity has an identifier, or with no store, leaves the token empty,
    // so a later call can still start the query.
    if (challengeProgramToken_ || !challengeId_) return;
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    const StoreResults programs =
        store->objects(ProgramModel::storedClass()->schema.className, QStringLiteral("challengeId == %@"), {*challengeId_});
    QPointer<CanvasContainerViewController> screen = &screen_;
    challengeProgramToken_ = programs.observe([this, screen](const StoreResults&, const std::optional<CollectionChange>&) {
        if (!screen) return;
        updateCreateProgramButton();
        screen_.updateToolbar(true);
    });
}

bool CanvasContainerActivityMode::shouldShowPublicPromptForProgram(const ProgramModel& program) {
    // Both conditions are needed: a public program with contentType 1 gets no prompt.
    return program.isPublic() && program.contentType() == 0;
}

void CanvasContainerActivityMode::showPublicPromptForProgram(const ProgramModel& program) {
    const QString message = localizedFormat(
        QStringLiteral("This program is %@. You can view and run it, but if you edit anything it will be changed back to private."),
        {program.statusString().toLower()});
    QPointer<CanvasContainerActivityMode> self = this;
    screen_.genericAlert_ = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        QString(), message, [] {},
        AlertAction::actionWithTitle(localized(QStringLiteral("Continue")), AlertAction::Default, [self] {
            // Only the compact layout has to switch to the canvas here; in the others Continue
            // changes nothing on the screen.
            if (!self || !self->isCompact()) return;
            self->screen_.displayMode_ = FullCanvas;
            self->animateContentLayoutChanges(true);
            self->screen_.initializeCanvas();
        }));
    screen_.genericAlert_->showFromViewController(&screen_, screen_.closeButton_);
}

}  // namespace kuldar
