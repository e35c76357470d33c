#pragma once

#include <QStringList>

namespace kuldar {

class ViewController;

// Told the classes a teacher chose for an activity (their identifiers, in the order chosen); the
// delegate assigns and closes the picker when that worked.
class AssignActivityDelegate {
public:
    virtual ~AssignActivityDelegate() = default;
    virtual void classesSelected(const QStringList& classIdentifiers, ViewController* picker) = 0;
};

}  // namespace kuldar
