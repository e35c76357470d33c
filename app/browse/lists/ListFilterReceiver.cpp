/*
 * Relays the chosen filter to its list, which owns it as a QObject child.
 */
#include "app/browse/lists/ListFilterReceiver.h"

#include "app/browse/lists/ContentCollectionViewController.h"

namespace kuldar {

ListFilterReceiver::ListFilterReceiver(ContentCollectionViewController* list, QObject* filterScreen) : QObject(list), list_(list) {
    // deleteLater leaves the deletion to the event loop, after the signal's delivery.
    connect(filterScreen, &QObject::destroyed, this, &QObject::deleteLater);
}

void ListFilterReceiver::filterSelected(const FilterModel& filter) {
    if (list_) list_->filterSelected(filter);
}

}  // namespace kuldar
