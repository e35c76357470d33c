#pragma once

#include "app/content/classes/AssignmentClassModel.h"
#include "app/content/classes/ClassModel.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kuldar {

// A teacher's classes as the Classes section shows them: each class of the class list with the
// assignments given to it (the assignment and the class's own record in it, whose learners carry
// their progress) and its learners: the members the list names and those met in its assignments. The records are shared with the
// managers' lists, so what the class details change shows here too. Main thread only.
class TeacherClassesModel {
public:
    struct ClassAssignment {
        ActivityAssignmentPtr assignment;
        std::shared_ptr<AssignmentClassModel> inClass;
    };
    struct Entry {
        std::shared_ptr<ClassModel> schoolClass;
        QList<ClassAssignment> assignments;
        // Each learner once (the class list's record first), by name, case aside.
        ClassStudentList learners;
    };
    struct Counts {
        int learners = 0;
        int readyForReview = 0;
        int approved = 0;
    };

    // The classes by name (case aside), each with its assignments in the service's order.
    static QList<Entry> entries(const ClassList& classes, const ActivityAssignmentList& assignments);
    // How the learners of one class stand in one assignment.
    static Counts countsOf(const AssignmentClassModel& inClass);
    // "3 learners", then the finished ones: "1 Ready For Review", "1 Approved".
    static QString summaryOf(const AssignmentClassModel& inClass);
};

}  // namespace kuldar
