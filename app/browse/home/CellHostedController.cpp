/*
 * Makes a controller a child of a page inside a cell's content view and takes it out again, doing
 * nothing for a null controller.
 */
#include "app/browse/home/CellHostedController.h"

#include "app/platform/ViewController.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

void CellHostedController::add(ViewController* hosted, ViewController* parent, QWidget* contentView) {
    if (!hosted || !parent || !contentView) return;
    parent->addChildViewController(hosted, contentView);
    hosted->setGeometry(contentView->rect());
    ViewQuadrilateral::makeFullSizeInView(hosted, contentView);
}

void CellHostedController::remove(ViewController* hosted) {
    if (!hosted) return;
    hosted->hide();
    hosted->removeFromParentViewController();
}

void CellHostedController::discard(ViewController* hosted) {
    // Detaching comes first, so the controller has left its parent when it is deleted. On its own,
    // remove deletes nothing, and the same controller can be added again.
    remove(hosted);
    delete hosted;
}

}  // namespace kuldar
