// A teacher assigns the activity to classes: the class list first when it is not loaded, then
// the class picker; the picker's choice is assigned and the assignments reloaded.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/activities/detail/screen/AssignActivityPicker.h"
#include "app/content/ActivityManager.h"
#include "app/content/ActivityModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QPointer>

namespace kuldar {

namespace {

constexpr int startingSide = 50;

std::shared_ptr<ClassContainerModel> teachersClassList() {
    const auto* teacher = dynamic_cast<const InstructorModel*>(AccountManager::sharedInstance().currentUser());
    return teacher ? teacher->classList() : nullptr;
}

}  // namespace

void ActivityDetailViewController::registerAssignSegue(SceneRegistry& registry) {
    registry.addSegue(Storyboard::mainName, sceneIdentifier,
                      SegueTemplate::modal(assignActivitySegue, AssignActivityPicker::sceneIdentifier, std::nullopt,
                                           Storyboard::activitiesName));
}

void ActivityDetailViewController::assignButtonTapped(QObject* sender) {
    Q_UNUSED(sender);
    if (teachersClassList()) {
        performSegue(assignActivitySegue, {});
        return;
    }
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    Futures::handleToEnd(
        AccountManager::sharedInstance().getClassList(), this,
        [this] {
            stopActivity(*this);
            performSegue(assignActivitySegue, {});
        },
        [this](const Error& error) { showError(*this, error); });
}

// The picker grows out of a small square in the middle of the screen, sized for the classes.
void ActivityDetailViewController::prepareAssignPicker(Segue& segue) {
    ViewController* card = segue.destination();
    auto* picker = dynamic_cast<AssignActivityPicker*>(card);
    if (!picker) return;
    const std::shared_ptr<ClassContainerModel> classes = teachersClassList();
    picker->setClassList(classes ? classes->results() : ClassList());
    picker->setDelegate(this);
    assignTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    assignTransitioningDelegate_->prepareSheet(*card, QRect(rect().center(), QSize(startingSide, startingSide)), picker->popupSizeOver(size()));
}

// Once the service took the assignment it is made: the teacher is told so and the picker goes
// whatever the reload does, so a failed reload never invites a second assignment. That failure
// is told apart, and the assignments held stay as they were.
void ActivityDetailViewController::classesSelected(const QStringList& classIdentifiers, ViewController* picker) {
    if (classIdentifiers.isEmpty() || !activity_) return;
    startActivityWithText(*this, localized(QStringLiteral("Assigning...")));
    QPointer<ViewController> shown(picker);
    Futures::handleToEnd(
        activity_->assignActivity(classIdentifiers), this,
        [this, shown](const QJsonValue&) {
            Futures::handleToEnd(
                ActivityManager::sharedInstance().loadAssignments(true), this,
                [this, shown](const ActivityAssignmentList&) { reportAssigned(shown); },
                [this, shown](const Error& error) {
                    reportAssigned(shown);
                    showToast(*this, error.message());
                },
                [this, shown] { reportAssigned(shown); });
        },
        [this](const Error& error) { showError(*this, error); });
}

void ActivityDetailViewController::reportAssigned(const QPointer<ViewController>& picker) {
    showSuccess(*this, localized(QStringLiteral("Activity Assigned")));
    if (picker) picker->dismiss(true);
}

}  // namespace kuldar
