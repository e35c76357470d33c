/*
 * Shows the assignments grid and steers the way from a tapped card to its popup, and from there to
 * a class's details or to the activity itself. Each step runs through performSegue, whose sender
 * carries the model, and prepareForSegue unpacks it into the destination by segue identifier. The
 * popup reports back through classSelected and viewActivityForAssignment, since this controller is
 * set as its delegate. The class drawer gets the same controller as its delegate and calls
 * assignmentCanceledForClass when the list has to load again.
 */
#include "app/classes/assignments/ActivityAssignmentsViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/classes/assignments/ActivityAssignmentsDataSource.h"
#include "app/classes/assignments/ActivityClassDetailsViewController.h"
#include "app/classes/assignments/AssignmentClassesViewController.h"
#include "app/content/ActivityManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Segue.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QPointer>

namespace kuldar {

ActivityAssignmentsDataSource* ActivityAssignmentsViewController::assignmentsDataSource() const {
    return qobject_cast<ActivityAssignmentsDataSource*>(contentDataSource());
}

std::optional<QString> ActivityAssignmentsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::assignments); }

ContentCollectionDataSource* ActivityAssignmentsViewController::setupDataSources() {
    ContentCollectionViewController::setupDataSources();
    return new ActivityAssignmentsDataSource(collectionView());
}

void ActivityAssignmentsViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const ActivityAssignmentsDataSource* source = assignmentsDataSource();
    const ActivityAssignmentPtr assignment = source ? source->assignmentAtIndexPath(indexPath) : nullptr;
    // The loading and empty rows give no assignment, so a tap on them neither sends an event nor
    // opens a popup.
    if (!assignment) return;
    QVariantMap properties;
    // Without a word for the key the event is still sent, only without the identifier.
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::assignmentId))
        properties.insert(*key, assignment->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::assignmentViewed), properties);
    performSegue(assignmentActivitySegue, QVariant::fromValue(assignment));
}

void ActivityAssignmentsViewController::assignmentCanceledForClass() { refreshDataWithLoadingSection(false); }

void ActivityAssignmentsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    ContentCollectionViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == assignmentActivitySegue) preparePopup(segue, sender);
    // The drawer's list works on the class object this list holds.
    else if (segue.identifier() == classDetailsSegue) ActivityClassDetailsViewController::prepareFromSegue(segue, sender, this);
}

// The card grows out of a small square in the middle of the list, sized for its classes.
void ActivityAssignmentsViewController::preparePopup(Segue& segue, const QVariant& sender) {
    auto* popup = qobject_cast<AssignmentClassesViewController*>(segue.destination());
    if (!popup) return;
    const ActivityAssignmentPtr assignment = sender.value<ActivityAssignmentPtr>();
    popup->setAssignment(assignment);
    popup->setDelegate(this);
    // Kept in a member so that it outlives this call; the next popup replaces it, which destroys
    // the one before.
    assignTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    assignTransitioningDelegate_->prepareSheet(*popup, QRect(rect().center(), QSize(startingSide, startingSide)),
                                               AssignmentClassesViewController::popupSize(size(), assignment ? int(assignment->classes().size()) : 0));
}

void ActivityAssignmentsViewController::classSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass,
                                                      const std::shared_ptr<ActivityAssignmentModel>& assignment) {
    // A segue takes a single sender, so the class and its assignment travel packed together and
    // prepareFromSegue takes them apart again.
    performSegue(classDetailsSegue, ActivityClassDetailsViewController::segueSender(assignmentClass, assignment));
}

// An assignment that lists no activity has nothing to open.
void ActivityAssignmentsViewController::viewActivityForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment,
                                                                  AssignmentClassesViewController* popup) {
    if (!assignment || assignment->activities().isEmpty() || !assignment->activities().first()) return;
    const std::optional<QString> identifier = assignment->activities().first()->publicActivityId();
    if (!identifier || identifier->isEmpty()) return;
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading...")));
    // The user may close the popup while the details load, so it is held weakly and checked again
    // before it is dismissed.
    QPointer<AssignmentClassesViewController> card(popup);
    Futures::handleToEnd(
        ActivityManager::sharedInstance().loadActivityDetailsForId(*identifier), this,
        [this, card](const ActivityManager::ActivityDetails& details) {
            // The loading message and the popup go away before the details open. On failure the
            // popup is left as it is and only the error is shown.
            stopActivity(*this);
            if (card) card->dismiss(true);
            // A challenge takes precedence: the plain activity is passed on only when the details
            // hold no challenge.
            const QVariant loaded = details.challenge ? QVariant::fromValue(details.challenge) : QVariant::fromValue(details.activity);
            performSegue(activityDetailsSegue, loaded);
        },
        [this](const Error& error) { showError(*this, error); });
}

}  // namespace kuldar
