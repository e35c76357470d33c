/*
 * Holds what a screen puts in its bar and reports every accepted change through one signal. The
 * setters of bar items pass them through adopt(), so that a later change inside an item is relayed
 * as a change of this object.
 */
#include "app/platform/NavigationItem.h"

#include "app/platform/BarButtonItem.h"

#include <QWidget>

namespace kuldar {

void NavigationItem::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view) {
    titleView_ = view;
    emit changed();
}

void NavigationItem::adopt(const QList<BarButtonItem*>& items) {
    for (BarButtonItem* item : items) {
        if (!item) continue;
        item->setParent(this);
        // An item set again, or used in two places, would otherwise be relayed twice for each
        // change.
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
}

void NavigationItem::setLeftItems(const QList<BarButtonItem*>& items) {
    adopt(items);
    leftItems_ = items;
    leftItems_.removeAll(nullptr);
    emit changed();
}

void NavigationItem::setRightItems(const QList<BarButtonItem*>& items) {
    adopt(items);
    rightItems_ = items;
    rightItems_.removeAll(nullptr);
    emit changed();
}

void NavigationItem::setBackItem(BarButtonItem* item) {
    if (item) adopt({item});
    backItem_ = item;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
    if (hidesBackButton_ == hides) return;
    hidesBackButton_ = hides;
    emit changed();
}

}  // namespace kuldar
