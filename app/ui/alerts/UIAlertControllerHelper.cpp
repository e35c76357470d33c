/*
 * Presents an alert after choosing what its popover points at. The two anchoring overloads set the
 * popover source and then end in the plain one, since the anchor has to be in place before
 * presenting. The alert is handed on by address, so it has to outlive the call.
 */
#include "app/ui/alerts/UIAlertControllerHelper.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/UIAlertController.h"

namespace kuldar {

void showFromViewController(UIAlertController& alert, ViewController& controller, bool animated) {
    controller.present(&alert, animated);
}

void showFromViewController(UIAlertController& alert, ViewController& controller, const QRect& rect, QWidget* view,
                            bool animated) {
    alert.setPopoverSource(view, rect);
    showFromViewController(alert, controller, animated);
}

void showFromViewController(UIAlertController& alert, ViewController& controller, QObject* sender, bool animated) {
    if (!Device::isPad()) {
        showFromViewController(alert, controller, animated);
        return;
    }
    alert.loadViewIfNeeded();
    // qobject_cast gives null for a null sender, which therefore ends up at the style check below.
    if (auto* item = qobject_cast<BarButtonItem*>(sender)) {
        alert.setPopoverSource(item->view());
    } else if (auto* view = qobject_cast<QWidget*>(sender)) {
        // A widget's geometry is in its parent's coordinates, so the parent has to be the source
        // view; a widget without a parent is anchored as a whole.
        if (QWidget* parent = view->parentWidget()) alert.setPopoverSource(parent, view->geometry());
        else alert.setPopoverSource(view);
    } else if (alert.preferredStyle() == UIAlertController::Style::ActionSheet) {
        // The platform's anchor rectangle cannot be empty (an empty one means the whole view), so
        // the corner is its first point.
        alert.setPopoverSource(&controller, QRect(0, 0, 1, 1));
    }
    showFromViewController(alert, controller, animated);
}

}  // namespace kuldar
