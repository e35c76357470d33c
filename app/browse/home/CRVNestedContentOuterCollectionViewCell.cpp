/*
 * Gives a grid cell a freshly made category page at every set-up and leaves attaching and
 * detaching to CellHostedController. Set-up only creates and fills the page; joining a parent is a
 * separate call, except when the page being replaced already had one.
 */
#include "app/browse/home/CRVNestedContentOuterCollectionViewCell.h"

#include "app/browse/home/ActivityPremiumViewController.h"
#include "app/browse/home/CellHostedController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

CRVNestedContentOuterCollectionViewCell::CRVNestedContentOuterCollectionViewCell(QWidget* parent) : ContentCollectionViewCell(parent) {}

CRVNestedContentOuterCollectionViewCell::~CRVNestedContentOuterCollectionViewCell() { setActivityPremiumViewController(nullptr); }

ActivityPremiumViewController* CRVNestedContentOuterCollectionViewCell::activityPremiumViewController() const { return page_; }

void CRVNestedContentOuterCollectionViewCell::setActivityPremiumViewController(ActivityPremiumViewController* controller) {
    // Without this return, passing the current page again would delete it and then store the
    // pointer to it.
    if (page_ == controller) return;
    CellHostedController::discard(page_);
    page_ = controller;
}

void CRVNestedContentOuterCollectionViewCell::setupWithCategory(const CorvaneCategoryModel& category, ActivityPremiumDataSource* dataSource) {
    // The parent must be read before the swap deletes the old page. A cell set up again while
    // attached then gets its new page under the same parent.
    ViewController* host = page_ ? page_->parentViewController() : nullptr;
    setActivityPremiumViewController(SceneRegistry::shared().instantiateAs<ActivityPremiumViewController>(
        Storyboard::collectionViewsName, ActivityPremiumViewController::sceneIdentifier));
    // The old page is already gone here, so the cell stays empty when no new one could be made.
    if (!page_) return;
    page_->setupForCategory(category, dataSource);
    if (host) addViewControllerTo(host);
}

void CRVNestedContentOuterCollectionViewCell::addViewControllerTo(ViewController* parent) {
    CellHostedController::add(page_, parent, contentView());
}

void CRVNestedContentOuterCollectionViewCell::removeViewController() { CellHostedController::remove(page_); }

}  // namespace kuldar
