#pragma once

#include "app/browse/filters/FilterSelectedDelegate.h"

#include <QObject>
#include <QPointer>

namespace kuldar {

class ContentCollectionViewController;

// Hands the filter screen's applied copy to the list that opened the screen, while the list is
// there. Kept by the list; it goes once the screen has gone.
class ListFilterReceiver : public QObject, public FilterSelectedDelegate {
public:
    ListFilterReceiver(ContentCollectionViewController* list, QObject* filterScreen);
    void filterSelected(const FilterModel& filter) override;

private:
    QPointer<ContentCollectionViewController> list_;
};

}  // namespace kuldar
