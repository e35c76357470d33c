/*
 * Ties a child screen to both a cell's content view and the page's child controllers, and undoes
 * both ties on removal.
 */
#include "app/browse/home/CollectionViewCellHosting.h"

#include "app/platform/ViewController.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

void CollectionViewCellHosting::addSubviewFrom(CollectionViewCell& cell, ViewController* child) {
    if (!child) return;
    // Qt hides a widget when its parent changes, so show() has to come after setParent.
    child->setParent(cell.contentView());
    child->show();
}

void CollectionViewCellHosting::hostViewController(CollectionViewCell& cell, ViewController* child, ViewController& parent) {
    if (!child) return;
    parent.addChildViewController(child, cell.contentView());
    addSubviewFrom(cell, child);
    ViewQuadrilateral::makeFullSizeInView(child, cell.contentView());
}

void CollectionViewCellHosting::removeHostedViewController(ViewController* child) {
    if (!child) return;
    child->hide();
    // Clearing the Qt parent keeps the child from being deleted together with the cell; from then
    // on the caller must delete it.
    child->setParent(nullptr);
    child->removeFromParentViewController();
}

}  // namespace kuldar
