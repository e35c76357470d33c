/*
 * Turns choices on a program list into navigation and analytics. An ordinary program opens its
 * details, while the tutorial goes to the canvas, at once if a robot is connected. Otherwise the
 * screen keeps the tutorial in `tutorial_`, posts a request for the connection help and waits for
 * the notice that the robot chooser was dismissed. The observer token lasts only for that wait.
 */
#include "app/browse/lists/ProgramContentCollectionViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ProgramContentCollectionDataSource.h"
#include "app/content/ContentManager.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/foundation/util/StoreHelpers.h"

namespace kuldar {

ProgramContentCollectionViewController::ProgramContentCollectionViewController(QWidget* parent)
    : ContentCollectionViewController(parent) {}

// The observer's handler captures this screen, so it must be removed before the screen goes.
ProgramContentCollectionViewController::~ProgramContentCollectionViewController() { stopObservingChooseRobot(); }

ProgramContentCollectionDataSource* ProgramContentCollectionViewController::programDataSource() const {
    return qobject_cast<ProgramContentCollectionDataSource*>(contentDataSource());
}

void ProgramContentCollectionViewController::sortItemSelected(const SortByModel& option) {
    // The base class handles the option first, so selectedFilter() is read for analytics only
    // afterwards.
    ContentCollectionViewController::sortItemSelected(option);
    if (ProgramContentCollectionDataSource* source = programDataSource())
        source->programSortApplied(selectedFilter(), analyticsScreenTitle());
}

void ProgramContentCollectionViewController::filterSelected(const FilterModel& filter) {
    sortWithFilterModel(filter);
    if (ProgramContentCollectionDataSource* source = programDataSource()) source->programFilterApplied(&filter, analyticsScreenTitle());
}

void ProgramContentCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    ProgramContentCollectionDataSource* source = programDataSource();
    const ProgramModelPtr program = source ? source->programAtIndexPath(indexPath) : nullptr;
    // Null covers a missing source as well as rows that hold no program, such as the loading cell.
    if (!program) return;
    if (isTutorialProgram(*program)) {
        const std::optional<QString> from = Analytics::word(&PropertyKey::from);
        const std::optional<QString> myPrograms = Analytics::word(&PropertyValue::myPrograms);
        // If either word is missing, the event is still sent, but without properties.
        AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::tutorialProgramTapped),
                                                      from && myPrograms ? QVariantMap{{*from, *myPrograms}} : QVariantMap());
        // The program is known to be the tutorial here, so false means a robot is connected and
        // the canvas can open now.
        if (!showTutorialConnectRobot(program)) {
            tutorial_ = program;
            showTutorialProgram();
        }
        return;
    }
    // The details get a shallow copy, not the record object held in the list.
    showProgramDetails(std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*program)));
}

void ProgramContentCollectionViewController::showProgramDetails(const ProgramModelPtr& program) {
    // A second tap while another screen is presented does nothing.
    if (!program || presentedViewController()) return;
    performSegue(programDetailsSegue, QVariant::fromValue(program));
}

void ProgramContentCollectionViewController::showTutorialProgram() {
    // Checked before `tutorial_` is emptied, so a refused segue leaves the tutorial in place. The
    // exchange below then hands it over once.
    if (!canPerformSegueWithIdentifier(*this, canvasSegue)) return;
    const ProgramModelPtr program = std::exchange(tutorial_, nullptr);
    performSegue(canvasSegue, QVariant::fromValue(program));
}

bool ProgramContentCollectionViewController::showTutorialConnectRobot(const ProgramModelPtr& program) {
    if (!program || !isTutorialProgram(*program) || isRobotConnected()) return false;
    tutorial_ = program;
    // Drops an earlier wait first; overwriting its token would leave that observer registered with
    // no way to remove it, and a dismissal would be handled twice.
    stopObservingChooseRobot();
    // Registered before the request is posted, so a dismissal that follows at once is not missed.
    chooseRobotToken_ = NotificationCenter::defaultCenter().addObserver(Notification_ChooseRobotDismissed, this,
                                                                        [this](const Notification&) { chooseRobotDismissed(); });
    NotificationCenter::defaultCenter().post(ToggleConnectionHelpNotification, this);
    return true;
}

void ProgramContentCollectionViewController::chooseRobotDismissed() {
    stopObservingChooseRobot();
    // If the chooser closed without a connection nothing opens, and `tutorial_` stays set until it
    // is replaced or shown.
    if (isRobotConnected() && tutorial_ && isTutorialProgram(*tutorial_)) showTutorialProgram();
}

bool ProgramContentCollectionViewController::isTutorialProgram(const ProgramModel& program) const {
    return ContentManager::sharedInstance().isTutorialProgram(program);
}

bool ProgramContentCollectionViewController::isRobotConnected() const {
    return isRobotConnected_ ? isRobotConnected_() : RobotManager::sharedInstance().isRobotConnected();
}

void ProgramContentCollectionViewController::stopObservingChooseRobot() {
    // Zero means not observing. The exchange clears the token as it removes the observer, so
    // repeated calls, including the destructor's, do nothing more.
    if (chooseRobotToken_) NotificationCenter::defaultCenter().removeObserver(std::exchange(chooseRobotToken_, 0));
}

}  // namespace kuldar
