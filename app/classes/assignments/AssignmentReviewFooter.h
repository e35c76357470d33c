#pragma once

#include <QString>

namespace kuldar {

class ClassStudentModel;

// What the answer review's footer offers for a student: viewing the attached program, approving
// a finished and not yet approved activity, cancelling an assignment not approved yet; one row of
// buttons (70 high) or two (125); and the empty row's title.
struct AssignmentReviewFooter {
    static constexpr double oneRowHeight = 70;
    static constexpr double twoRowsHeight = 125;
    static constexpr int finishedProgress = 100;

    static AssignmentReviewFooter forStudent(const ClassStudentModel& student, bool hasProgram);

    bool showsCanvas = false;
    bool showsApprove = false;
    bool showsCancel = false;
    double footerHeight = oneRowHeight;
    // Not localised: the string table's key.
    QString emptyTitle;
};

}  // namespace kuldar
