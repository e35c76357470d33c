// Making a program from the list: the new-program sheet, and the first program of the program
// tutorial (named by the user, made from the shipped tutorial program).
#include "app/programs/screens/MyProgramsViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/programs/NewProgramViewController.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/content/ui/ViewControllerProgramFlows.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include <utility>

namespace kuldar {

// The sheet comes first: the tour is of the Block Canvas, so it is offered only once the user has
// chosen that canvas.
void MyProgramsViewController::addTapped(QObject* sender) {
    // Worked out anew at each click, so a sheet that was closed without making a program leaves no
    // stale offer behind. Without a sender no tour is offered.
    endMultiSelect();
    AccountManager& accounts = accountManager();
    tourOfferPending_ = sender && accounts.tutorialState() == AccountManager::programTutorial &&
                        accounts.shouldStartTutorial(AccountManager::programTutorial);
    showNewProgramSheet();
}

void MyProgramsViewController::showNewProgramSheet() {
    // The sheet answers later, when this screen may be gone; a null program is ignored.
    QPointer<MyProgramsViewController> self(this);
    NewProgramViewController::createWithTitle(
        std::nullopt, true,
        [self](const ProgramModelPtr& program) {
            if (self && program) self->newProgramCreated(program);
        },
        false)
        ->showFromViewController(*this);
}

void MyProgramsViewController::newProgramCreated(const ProgramModelPtr& program) {
    const std::optional<QString> from = Analytics::word(&PropertyKey::from);
    const std::optional<QString> type = Analytics::word(&PropertyKey::type);
    // The virtual environment takes precedence over the program type: a Blocks program (type 0)
    // made for it is reported as virtual, not as Blocks.
    const std::optional<QString> kind = program->virtualEnv() ? Analytics::word(&PropertyValue::virtual_)
                                                              : ProgramFileModel::analyticsValueForProgramType(program->programTypeValue());
    QVariantMap properties;
    if (from) properties.insert(*from, Analytics::word(&PropertyValue::addButton).value_or(QString()));
    if (type) properties.insert(*type, kind.value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::newProgramCreated), properties);
    // Due when "+" was clicked; the program just made would now count as the user's own.
    const bool offerTour =
        std::exchange(tourOfferPending_, false) && program->programTypeValue() == blockProgramType && !program->virtualEnv();
    // The offer is used up by whichever program comes first: a text program (type 2) clears the
    // flag without a tour, and a later program has to come from a new click. The canvas is not
    // opened here when the tour is offered; the user's answer to the popup decides what opens.
    if (offerTour) {
        beginOnboarding(program);
        return;
    }
    AccountManager& accounts = accountManager();
    // The text tutorial is started and ended in one go, which leaves its follow-up step as the one
    // started last before the canvas opens.
    if (program->programTypeValue() == textProgramType && accounts.shouldStartTutorial(AccountManager::textProgramTutorial)) {
        accounts.startTutorial(AccountManager::textProgramTutorial);
        accounts.endTutorial(AccountManager::textProgramTutorial);
        accounts.startTutorial(AccountManager::textProgramTutorialNext);
        NotificationCenter::defaultCenter().post(ExitCanvasNotification);
    }
    performSegue(canvasSegue, QVariant::fromValue(program));
}

// Both answers keep the blank program at hand: declining ends the tutorial and opens it, accepting
// has takeTour replace it.
void MyProgramsViewController::beginOnboarding(const ProgramModelPtr& program) {
    QPointer<MyProgramsViewController> self(this);
    // Shared by the popup's cancel action and by the case where no popup could be made, so that
    // both end the same way.
    const auto declined = [self, program] {
        if (!self) return;
        self->endOnboarding();
        self->performSegue(canvasSegue, QVariant::fromValue(program));
    };
    PopupViewControllerAnimation* shown = PopupFactory::letsGetStartedPopupWithCancelAction(declined, [self, program] {
        if (self) self->takeTour(program);
    });
    if (!shown) {
        // Without the popup's look there is no tour to offer: the program, as after "No, Thanks".
        declined();
        return;
    }
    // Held weakly, so popup() gives null once the popup has been destroyed.
    popup_ = shown;
    shown->showFromWindowAnimated(true);
}

// The name is read first, because it is all that is kept of the blank program. The tutorial
// program is created only after the delete has succeeded; if the delete is refused, the error is
// shown and nothing is created.
void MyProgramsViewController::takeTour(const ProgramModelPtr& blank) {
    const QString name = blank->title().value_or(QString());
    QPointer<MyProgramsViewController> self(this);
    ContentManager::sharedInstance().deleteProgram(blank).then(this, [self, name] {
        if (self) self->createFirstProgram(name);
    }).onFailed(this, [this](const Error& error) { showError(*this, error); });
}

void MyProgramsViewController::createFirstProgram(const QString& name) {
    startActivityWithText(*this, localized(QStringLiteral("Saving program...")));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::tutorialProgramNamed));
    // Only a positive type counts as a connected robot: 3 is used as it is, while 0 falls back to
    // defaultRobotType, which is 1.
    const int connected = connectedRobotType();
    Futures::handleToEnd(
        ContentManager::sharedInstance().createTutorialProgramWithName(name, connected > 0 ? connected : defaultRobotType), this,
        [this](const ProgramModelPtr& program) {
            // The activity indicator is taken down before the canvas opens over this screen.
            stopActivity(*this);
            performSegue(canvasSegue, QVariant::fromValue(program));
        },
        [this](const Error& error) { showError(*this, error); });
}

// Reached when the tour is declined, after an import, and after a login change that leaves no
// tutorial due. The hint is set again because loginChangedPrograms blanks it while the tutorial is
// due.
void MyProgramsViewController::endOnboarding() {
    accountManager().endTutorial(AccountManager::programTutorial);
    setNoProgramsHint();
}

void MyProgramsViewController::setNoProgramsHint() {
    UserProgramDataSource* source = userDataSource();
    // Before the data source exists there is nothing to set; setupDataSources gives a new source
    // the same texts.
    if (!source) return;
    source->emptyTitle = localized(noProgramsTitle);
    source->emptyMessage = localized(noProgramsMessage);
}

}  // namespace kuldar
