#pragma once

#include <QString>
#include <QtGlobal>

namespace kuldar {

class Button;

// The owner of a content list's filter bar (every list screen): the bar forwards each press to
// it, with the pressed button where it has one.
class Filterable {
public:
    virtual ~Filterable() = default;

    virtual void filterTappedDelegate(Button* sender) = 0;
    virtual void sortTappedDelegate(Button* sender) = 0;
    // The search field's new state: 0 closed, 1 editing, 2 committed.
    virtual void searchTappedWithState(quint64 state) = 0;
    virtual void searchCommittedWithQuery(const QString& query) = 0;
    virtual void refreshTappedDelegate(Button* sender) = 0;
    virtual void qrTappedDelegate(Button* /*sender*/) {}
    // Owners that take the activity-code press say so; the bar tells no other.
    virtual bool offersActivityCodeTapped() const { return false; }
    virtual void activityCodeTappedDelegate() {}
};

}  // namespace kuldar
