/*
 * Swaps a new pager into the row at each configuration, hands it the section's position and
 * activities, and attaches it to the page's controller on request. The setter discards whatever
 * pager was held before, so replacing, clearing and destroying the cell all go through one path.
 * Attaching and detaching act on the pager held at that moment.
 */
#include "app/browse/home/ActivityPremiumCollectionViewCell.h"

#include "app/browse/home/ActivityPremiumInnerViewController.h"
#include "app/browse/home/CellHostedController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

ActivityPremiumCollectionViewCell::ActivityPremiumCollectionViewCell(QWidget* parent) : CollectionViewCell(parent) {}

ActivityPremiumCollectionViewCell::~ActivityPremiumCollectionViewCell() { setActivityPremiumInnerViewController(nullptr); }

ActivityPremiumInnerViewController* ActivityPremiumCollectionViewCell::activityPremiumInnerViewController() const { return inner_; }

void ActivityPremiumCollectionViewCell::setActivityPremiumInnerViewController(ActivityPremiumInnerViewController* controller) {
    if (inner_ == controller) return;
    CellHostedController::discard(inner_);
    inner_ = controller;
}

void ActivityPremiumCollectionViewCell::configureWithActivities(const QList<ActivityModelPtr>& activities, const NestedModel& model,
                                                                int itemIndex) {
    // A row shown while it is configured again keeps its place in the page with the new pager.
    ViewController* host = inner_ ? inner_->parentViewController() : nullptr;
    // The host is read before this call because the setter discards the old pager.
    setActivityPremiumInnerViewController(SceneRegistry::shared().instantiateAs<ActivityPremiumInnerViewController>(
        Storyboard::activitiesName, ActivityPremiumInnerViewController::sceneIdentifier));
    if (!inner_) return;
    // The index has to arrive before the pager's view loads, since viewDidLoad picks the button
    // pictures from it.
    inner_->setupWith(model, itemIndex);
    inner_->setActivities(activities);
    if (host) addViewControllerTo(host);
}

void ActivityPremiumCollectionViewCell::addViewControllerTo(ViewController* parent) {
    CellHostedController::add(inner_, parent, contentView());
}

void ActivityPremiumCollectionViewCell::removeViewController() { CellHostedController::remove(inner_); }

}  // namespace kuldar
