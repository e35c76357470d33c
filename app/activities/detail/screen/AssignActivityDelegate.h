#pragma once

#include <QStringList>

namespace kuldar {

class AssignActivityViewController;

// Told the classes a teacher chose for an activity (their identifiers, in the order chosen); the
// delegate assigns and closes the picker when that worked.
class AssignActivityDelegate {
public:
    virtual ~AssignActivityDelegate() = default;
    virtual void classesSelected(const QStringList& classIdentifiers, AssignActivityViewController* picker) = 0;
};

}  // namespace kuldar
