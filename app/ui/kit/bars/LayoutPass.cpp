/*
 * Lays out a widget tree from the top down: each layout is fitted to its widget's current size
 * before the children are visited, because their layouts depend on the sizes just given.
 */
#include "app/ui/kit/bars/LayoutPass.h"

#include <QLayout>
#include <QWidget>

namespace kuldar {

void LayoutPass::layoutIfNeeded(QWidget* view) {
    if (!view) return;
    if (QLayout* layout = view->layout()) {
        layout->activate();
        layout->setGeometry(view->testAttribute(Qt::WA_LayoutOnEntireRect) ? view->rect() : view->contentsRect());
    }
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows are skipped, as a parent's layout does not size them.
        if (widget && !widget->isWindow()) layoutIfNeeded(widget);
    }
}

}  // namespace kuldar
