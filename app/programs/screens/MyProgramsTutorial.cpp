// Making a program from the list: the new-program sheet, and the first program of the program
// tutorial (named by the user, made from the shipped tutorial program).
#include "app/programs/screens/MyProgramsViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/programs/NewProgramViewController.h"
#include "app/shell/core/ShellNotifications.h"
#include "app/shell/ui/ViewControllerHud.h"
#include "app/shell/ui/ViewControllerProgramFlows.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

namespace kuldar {

void MyProgramsViewController::addTapped(QObject* sender) {
    endMultiSelect();
    AccountManager& accounts = accountManager();
    if (sender && accounts.tutorialState() == AccountManager::programTutorial &&
        accounts.shouldStartTutorial(AccountManager::programTutorial)) {
        beginOnboarding();
        return;
    }
    showNewProgramSheet();
}

void MyProgramsViewController::showNewProgramSheet() {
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
    const std::optional<QString> kind = program->virtualEnv() ? Analytics::word(&PropertyValue::virtual_)
                                                              : ProgramFileModel::analyticsValueForProgramType(program->programTypeValue());
    QVariantMap properties;
    if (from) properties.insert(*from, Analytics::word(&PropertyValue::addButton).value_or(QString()));
    if (type) properties.insert(*type, kind.value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::newProgramCreated), properties);
    AccountManager& accounts = accountManager();
    if (program->programTypeValue() == textProgramType && accounts.shouldStartTutorial(AccountManager::textProgramTutorial)) {
        accounts.startTutorial(AccountManager::textProgramTutorial);
        accounts.endTutorial(AccountManager::textProgramTutorial);
        accounts.startTutorial(AccountManager::textProgramTutorialNext);
        NotificationCenter::defaultCenter().post(ExitCanvasNotification);
    }
    performSegue(canvasSegue, QVariant::fromValue(program));
}

void MyProgramsViewController::beginOnboarding() {
    QPointer<MyProgramsViewController> self(this);
    PopupViewControllerAnimation* shown = PopupFactory::letsGetStartedPopupWithCancelAction(
        [self] {
            if (!self) return;
            self->endOnboarding();
            self->showNewProgramSheet();
        },
        [self] {
            if (self) self->nameFirstProgram();
        });
    if (!shown) {
        // Without the popup's look there is no tour to offer: the sheet, as after "No, Thanks".
        endOnboarding();
        showNewProgramSheet();
        return;
    }
    popup_ = shown;
    shown->showFromWindowAnimated(true);
}

void MyProgramsViewController::nameFirstProgram() {
    QPointer<MyProgramsViewController> self(this);
    showRenameDialogWithTitle(
        *this, localized(QStringLiteral("Name Your Program")), localized(firstProgramName),
        [self](const QString& name) {
            if (self) self->createFirstProgram(name);
        },
        [self] {
            if (!self) return;
            self->endOnboarding();
            self->refreshDataWithLoadingSection(true);
        });
}

void MyProgramsViewController::createFirstProgram(const QString& name) {
    startActivityWithText(*this, localized(QStringLiteral("Saving program...")));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::tutorialProgramNamed));
    const int connected = connectedRobotType();
    ContentManager::sharedInstance()
        .createTutorialProgramWithName(name, connected > 0 ? connected : defaultRobotType)
        .then(this,
              [this](const ProgramModelPtr& program) {
                  stopActivity(*this);
                  performSegue(canvasSegue, QVariant::fromValue(program));
              })
        .onFailed(this, [this](const Error& error) { showError(*this, error); });
}

void MyProgramsViewController::endOnboarding() {
    accountManager().endTutorial(AccountManager::programTutorial);
    setNoProgramsHint();
}

void MyProgramsViewController::setNoProgramsHint() {
    UserProgramDataSource* source = userDataSource();
    if (!source) return;
    source->emptyTitle = localized(noProgramsTitle);
    source->emptyMessage = localized(noProgramsMessage);
}

}  // namespace kuldar
