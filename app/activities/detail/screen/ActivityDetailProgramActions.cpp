// The attached program's actions: opening it on the program screen (a copy of the activity's
// default program, the learner's own, or after a prompt for a public one), resetting or
// removing it, replacing it or handing a program in through the my-programs popup, and opening
// its details with a watch on the stored program.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/upload/UploadMyProgramsViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ActivityModel.h"
#include "app/content/ContentManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/store/ObjectStore.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/content/ui/ViewControllerProgramFlows.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/base/PopupViewControllerContainer.h"
#include "app/ui/popups/factory/PopupFactory.h"


namespace kuldar {

namespace {

// Translates the title itself, so callers pass the untranslated literal. Without an action, as for
// Cancel, the press does nothing further.
UIAlertActionPtr sheetAction(const QString& title, UIAlertAction::Style style, std::function<void()> action = {}) {
    return UIAlertAction::actionWithTitle(localized(title), style, [action](const UIAlertAction&) {
        if (action) action();
    });
}

// Takes a pointer to a member of EventName, so a caller can pick the event with a condition and
// leave the lookup of its word to this function.
void track(std::optional<QString> EventName::*event, const QVariantMap& properties = {}) {
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
}

// Serves both to look a program up and, in setTokenForUserProgram, to watch it.
StoreResults storedPrograms(ObjectStore& store, const QString& identifier) {
    return store.objects(programModelClassName, QStringLiteral("identifier == %@"), {identifier});
}

}  // namespace

// A program is the learner's own when its identifier equals that of the started challenge's
// program. Any other, and any program before a start, is treated as the default one and opened as
// a copy. The own program opens directly while private and after a prompt when public.
void ActivityDetailViewController::attachedProgramCellViewProgramButtonTapped(QObject* sender, const ProgramModelPtr& program) {
    if (!program) return;
    const std::shared_ptr<ChallengeModel> started = challenge();
    const ProgramModelPtr own = started ? started->challengeProgram() : nullptr;
    if (!own || own->identifier() != program->identifier()) {
        performSegue(canvasSegue, QVariant::fromValue(copyOfDefaultProgram(*program)));
        return;
    }
    if (own->isPublic()) showPublicPromptForProgram(own, sender);
    else openOwnProgram(own);
}

// The learner's own copy of the default program, tied to the started activity.
ProgramModelPtr ActivityDetailViewController::copyOfDefaultProgram(const ProgramModel& program) {
    ProgramModelPtr copy = program.detachedCopy();
    if (!copy) return nullptr;
    const std::shared_ptr<ChallengeModel> started = challenge();
    // The identifier goes on the copy, so the default program stays as it was. Before a start
    // there is none to set.
    copy->setChallengeId(started ? started->identifier() : std::nullopt);
    return copy;
}

// Opens the program itself and not a copy, so the challenge identifier is brought into line first.
// Nothing is written when it already matches.
void ActivityDetailViewController::openOwnProgram(const ProgramModelPtr& program) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    const std::optional<QString> challengeIdentifier = started ? started->identifier() : std::nullopt;
    if (program->challengeId() != challengeIdentifier) {
        // A program that belongs to a store is changed inside that store's write; one without a
        // store is set directly.
        if (ObjectStore* store = program->store()) store->write([&] { program->setChallengeId(challengeIdentifier); });
        else program->setChallengeId(challengeIdentifier);
    }
    performSegue(canvasSegue, QVariant::fromValue(program));
}

// Continue opens the same program, Make a Copy asks for a name and opens a duplicate, and Cancel
// leaves things alone. The actions hold the program by shared pointer, so it outlives the sheet.
void ActivityDetailViewController::showPublicPromptForProgram(const ProgramModelPtr& program, QObject* sender) {
    const QString message =
        localizedFormat(QStringLiteral("This program is %@. You can view and run it, but if you edit anything it will be changed back to private."),
                        {program->statusString().toLower()});
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::ActionSheet);
    QPointer<ActivityDetailViewController> self(this);
    sheet->addAction(sheetAction(QStringLiteral("Continue"), UIAlertAction::Style::Default, [self, program] {
        if (self) self->openOwnProgram(program);
    }));
    sheet->addAction(sheetAction(QStringLiteral("Make a Copy"), UIAlertAction::Style::Default, [self, program] {
        if (!self) return;
        // Offered as the starting name: a program titled "Maze" gives "Copy of Maze" before
        // translation, and one without a title leaves that place blank.
        const QString startingName = localizedFormat(QStringLiteral("Copy of %@"), {program->title().value_or(QString())});
        showRenameDialogWithTitle(*self, QString(), startingName, [self, program](const QString& name) {
            // Checked once more, since the screen may close while the name is being typed.
            if (self) self->copyProgramForCanvas(program, name);
        });
    }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

// The program screen opens with the duplicate that the manager returns, so it has to wait for
// that; when the copying fails, an error is shown and no screen opens.
void ActivityDetailViewController::copyProgramForCanvas(const ProgramModelPtr& program, const QString& name) {
    startActivityWithText(*this, localized(QStringLiteral("Copying Program...")));
    QPointer<ActivityDetailViewController> self(this);
    Futures::handleToEnd(
        ContentManager::sharedInstance().duplicateProgram(program, name), this,
        [self](const ProgramModelPtr& copy) {
            if (!self) return;
            stopActivity(*self);
            self->performSegue(canvasSegue, QVariant::fromValue(copy));
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

// A default program changes only the wording, and later the tracked event. Both branches lead
// through the same warning to resetProgram.
void ActivityDetailViewController::attachedProgramCellResetProgramButtonTapped(QObject* sender) {
    if (activity_ && activity_->defaultProgram())
        showResetRemoveWarningWithMessage(localized(QStringLiteral("Are you sure you want to reset back to the default program?")),
                                          localized(QStringLiteral("Reset Program")), localized(QStringLiteral("Resetting Program...")), sender);
    else
        showResetRemoveWarningWithMessage(
            localized(QStringLiteral("Are you sure you want to remove this program from the activity? It will still be available in the My Programs section.")),
            localized(QStringLiteral("Remove Program")), localized(QStringLiteral("Removing Program...")), sender);
}

void ActivityDetailViewController::showResetRemoveWarningWithMessage(const QString& message, const QString& actionTitle, const QString& hudText,
                                                                     QObject* sender) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::ActionSheet);
    QPointer<ActivityDetailViewController> self(this);
    // Taken when the question is put, so that the event tracked after the reset matches what the
    // user agreed to, even if the activity has changed by then.
    const bool hadDefault = activity_ && activity_->defaultProgram();
    sheet->addAction(UIAlertAction::actionWithTitle(actionTitle, UIAlertAction::Style::Destructive, [self, hudText, hadDefault](const UIAlertAction&) {
        if (self) self->resetProgram(hudText, hadDefault);
    }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

// A started activity made on this device may have its program attached only locally: it is
// recorded first, so that the reset finds what to detach.
void ActivityDetailViewController::recordLocalProgram(ChallengeModel& started) {
    // Nothing to record for a challenge that is not local or already names its program. A missing
    // identifier and an empty one both count as not naming one.
    if (!started.isLocalChallenge() || !started.programIdentifier().value_or(QString()).isEmpty()) return;
    ObjectStore* store = started.store();
    if (!store) return;
    store->write([&] {
        // Looked up by the challenge's identifier. When no program is found, the write ends
        // without having changed anything.
        const ProgramModelPtr local = ProgramModel::programFromChallengeLocalId(started.identifier().value_or(QString()));
        if (!local) return;
        started.setProgramIdentifier(local->identifier());
        store->addOrUpdate(started.shared_from_this());
    });
}

// Runs once the warning is confirmed. The challenge is fetched again here, as it may have gone
// while the sheet was open. Cards, footer and analytics follow only a successful reset, so a
// failed one leaves the screen showing the program it had.
void ActivityDetailViewController::resetProgram(const QString& hudText, bool hadDefault) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    if (!started) return;
    startActivityWithText(*this, hudText);
    recordLocalProgram(*started);
    QPointer<ActivityDetailViewController> self(this);
    Futures::handleToEnd(
        started->resetToDefaultProgram(), this,
        [self, hadDefault] {
            if (!self) return;
            stopActivity(*self);
            self->updateCardsForProgram(QString());
            self->updateFooterView();
            track(hadDefault ? &EventName::activityProgramReset : &EventName::activityProgramRemoved);
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

void ActivityDetailViewController::attachedProgramCellReplaceProgramButtonTapped(QObject*) {
    // Has to be set before the popup is built, because showUploadProgramPopup passes it to the
    // picker. It is cleared again when the popup is dismissed.
    isUploadingLinkedProgram_ = true;
    showUploadProgramPopup();
}

PopupViewControllerContainer* ActivityDetailViewController::uploadPopup() const { return uploadPopup_.data(); }

// Sets the picker up fully, then wraps it in a popup container and shows that. The container is
// remembered in uploadPopup_ so that dismissUploadPopup can close it after a choice has been
// carried out.
void ActivityDetailViewController::showUploadProgramPopup() {
    auto* picker = SceneRegistry::shared().instantiateAs<UploadMyProgramsViewController>(Storyboard::activitiesName,
                                                                                        UploadMyProgramsViewController::sceneIdentifier);
    if (!picker) return;
    const std::shared_ptr<ChallengeModel> started = challenge();
    picker->setActivity(activity_);
    picker->setDelegate(this);
    picker->setIsLinkedProgram(isUploadingLinkedProgram_);
    // With no started challenge the picker is told that the activity is self-assigned.
    picker->setIsSelfAssigned(!started || started->selfAssignedChallenge());
    picker->setModalPresentationStyle(PresentationStyle::Custom);
    uploadPopup_ = PopupFactory::containerPopupWith(picker);
    if (!uploadPopup_) {
        // Without a container the picker will not be shown, so it is deleted here and not left
        // behind.
        delete picker;
        return;
    }
    // Closed from inside (Cancel), the popup is gone once its dismissal has ended.
    QPointer<ActivityDetailViewController> self(this);
    // The closure is kept by the popup itself, so it holds the popup weakly; deleteLater puts the
    // deletion off until control is back in the event loop.
    QPointer<PopupViewControllerContainer> popup = uploadPopup_;
    uploadPopup_->setDismissClosure([self, popup] {
        if (self) self->isUploadingLinkedProgram_ = false;
        if (popup) popup->deleteLater();
    });
    uploadPopup_->showFromWindowAnimated(true);
}

// The picker reports its choice here. For a replacement the program becomes the started
// challenge's own; otherwise it is handed in as work for the activity.
void ActivityDetailViewController::uploadProgramControllerDidChooseProgram(const ProgramModelPtr& program, bool forReplacement) {
    if (!program) return;
    if (forReplacement) replaceProgram(program);
    else uploadProgramAsWork(program);
}

void ActivityDetailViewController::replaceProgram(const ProgramModelPtr& program) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    if (!started) return;
    startActivityWithText(*this, localized(QStringLiteral("Replacing Program...")));
    QPointer<ActivityDetailViewController> self(this);
    // The two calls run in order: saveNewProgram starts only once the reset has succeeded. Its own
    // future would come back nested inside the outer one, so unwrap flattens them and a failure of
    // either step reaches the same error handler. The lambda's copy of started keeps the challenge
    // alive in between.
    Futures::handleToEnd(
        started->resetToDefaultProgram().then(this, [started, program] { return started->saveNewProgram(program); }).unwrap(), this,
        [self](const ProgramModelPtr&) {
            if (!self) return;
            showSuccess(*self, localized(QStringLiteral("Success!")));
            // The cards and the footer are refreshed after the popup has gone. On failure the
            // popup is not dismissed, so another program can be chosen.
            self->dismissUploadPopup([self] {
                if (!self) return;
                self->updateCardsForProgram(QString());
                self->updateFooterView();
                track(&EventName::activityProgramReplaced);
            });
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

// Needs the activity but no started challenge. The attached program is not touched, so neither the
// cards nor the footer are refreshed afterwards.
void ActivityDetailViewController::uploadProgramAsWork(const ProgramModelPtr& program) {
    if (!activity_) return;
    startActivityWithText(*this, localized(QStringLiteral("Uploading Program...")));
    QPointer<ActivityDetailViewController> self(this);
    Futures::handleToEnd(
        ContentManager::sharedInstance().uploadProgramToActivity(activity_->identifier().value_or(QString()), program, {}), this,
        [self](const QJsonValue&) {
            if (!self) return;
            stopActivity(*self);
            // Captures nothing, so the event can be tracked even if the screen goes away during
            // the dismissal.
            self->dismissUploadPopup([] {
                QVariantMap properties;
                const std::optional<QString> type = Analytics::word(&PropertyKey::type);
                const std::optional<QString> value = Analytics::word(&PropertyValue::program);
                if (type && value) properties.insert(*type, *value);
                track(&EventName::workUploaded, properties);
            });
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

// Closes the popup and then runs the follow-up. With no popup left the follow-up runs at once, so
// callers can put their last steps in it either way.
void ActivityDetailViewController::dismissUploadPopup(std::function<void()> after) {
    isUploadingLinkedProgram_ = false;
    if (!uploadPopup_) {
        if (after) after();
        return;
    }
    QPointer<PopupViewControllerContainer> popup = uploadPopup_;
    uploadPopup_->dismissViewAnimated(true, [popup, after = std::move(after)] {
        // The popup's dismiss closure may have asked for the deletion already. Qt allows
        // deleteLater to be called more than once on an object, and the QPointer covers one that
        // is already gone.
        if (popup) popup->deleteLater();
        if (after) after();
    });
}

// Looks in the local store first and asks the service only when the program is not there. A
// program without an identifier can be neither looked up nor loaded, so the tap is ignored.
void ActivityDetailViewController::attachedProgramCellDidTapProgram(const ProgramModelPtr& program) {
    if (!program || !program->identifier()) return;
    ObjectStore* store = ObjectStore::defaultStore();
    const StoreResults found = store ? storedPrograms(*store, *program->identifier()) : StoreResults();
    if (!found.isEmpty()) {
        openStoredProgramDetails(std::dynamic_pointer_cast<ProgramModel>(found.at(0)));
        return;
    }
    loadProgramDetails(*program->identifier());
}

void ActivityDetailViewController::openStoredProgramDetails(const ProgramModelPtr& stored) {
    if (!stored) return;
    // The watch is on the stored program while the details get a shallow copy, so changes to the
    // stored one reach the cards behind the details.
    setTokenForUserProgram(stored->identifier().value_or(QString()));
    auto copy = std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*stored));
    performSegue(myProgramDetailsSegue, QVariant::fromValue(copy));
}

void ActivityDetailViewController::loadProgramDetails(const QString& identifier) {
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    QPointer<ActivityDetailViewController> self(this);
    Futures::handleToEnd(
        ContentModel::loadContentDetailsForId(identifier), this,
        [self, identifier](const ContentModelPtr& fetched) {
            if (!self) return;
            stopActivity(*self);
            ObjectStore* store = ObjectStore::defaultStore();
            // The store is asked again because the program may have been stored while the request
            // was running. A stored one is preferred to the fetched content, as it can be watched.
            const StoreResults found = store ? storedPrograms(*store, identifier) : StoreResults();
            if (!found.isEmpty()) {
                self->openStoredProgramDetails(std::dynamic_pointer_cast<ProgramModel>(found.at(0)));
                return;
            }
            // The QVariant remembers the pointer type it was made from, and prepareForSegue goes
            // by that type. Content that is a program is therefore sent as a ProgramModelPtr,
            // anything else as it came.
            if (const auto program = std::dynamic_pointer_cast<ProgramModel>(fetched))
                self->performSegue(programDetailsSegue, QVariant::fromValue(program));
            else
                self->performSegue(programDetailsSegue, QVariant::fromValue(fetched));
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

void ActivityDetailViewController::setTokenForUserProgram(const QString& identifier) {
    // One program at most is watched: the earlier watch ends here, even when there turns out to be
    // no store for a new one.
    updateProgramToken_.invalidate();
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    QPointer<ActivityDetailViewController> self(this);
    updateProgramToken_ = storedPrograms(*store, identifier).observe([self, identifier](const StoreResults&, const std::optional<CollectionChange>& change) {
        // A call without a change has nothing to react to and is skipped.
        if (!self || !change) return;
        const std::shared_ptr<ChallengeModel> started = self->challenge();
        const QString linked = started ? started->programIdentifier().value_or(QString()) : QString();
        // When the watched program "a" is deleted, a challenge linked to "a" or to nothing has its
        // link cleared and the cards are updated. A challenge linked to "b" keeps its link, since
        // the deletion does not concern it.
        if (!change->deletions.isEmpty() && started && (linked.isEmpty() || linked == identifier)) {
            if (ObjectStore* own = started->store()) own->write([&] { started->setProgramIdentifier(std::nullopt); });
            self->updateCardsForProgram(identifier);
        } else if (!change->modifications.isEmpty()) {
            self->updateCardsForProgram(identifier);
        }
    });
}

// The data source gets the whole challenge again whichever program changed, which is why callers
// may pass an empty identifier. Before a start, or without a data source, there is nothing to
// update.
void ActivityDetailViewController::updateCardsForProgram(const QString&) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    if (started && activityDetailsDataSource_) activityDetailsDataSource_->updateChallenge(started);
}

}  // namespace kuldar
