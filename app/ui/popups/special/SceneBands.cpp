/*
 * Finds the item of a card's box layout that contains a given view, at any depth of nested
 * layouts, and inserts a row with another view just before it.
 */
#include "app/ui/popups/special/SceneBands.h"

#include <QBoxLayout>

namespace kuldar {

// Depth first; the null check ends the recursion, as item->layout() is null for widgets and
// spacers.
bool SceneBands::holds(QLayout* layout, const QWidget* view) {
    if (!layout || !view) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == view || holds(item->layout(), view)) return true;
    }
    return false;
}

QHBoxLayout* SceneBands::insertAbove(QWidget& card, QWidget* anchor, QWidget* view, int inset) {
    auto* column = qobject_cast<QBoxLayout*>(card.layout());
    if (!column) return nullptr;
    auto* band = new QHBoxLayout;
    band->setContentsMargins(inset, 0, inset, 0);
    band->addWidget(view);
    // Starts at the end, so an anchor that is not found appends the band.
    int at = column->count();
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->widget() == anchor || holds(item->layout(), anchor)) {
            at = i;
            break;
        }
    }
    column->insertLayout(at, band);
    return band;
}

}  // namespace kuldar
