/*
 * Turns approval, a progress of exactly 100 and an attached program into the footer's flags,
 * height and title.
 */
#include "app/classes/assignments/AssignmentReviewFooter.h"

#include "app/content/classes/ClassStudentModel.h"

namespace kuldar {

AssignmentReviewFooter AssignmentReviewFooter::forStudent(const ClassStudentModel& student, bool hasProgram) {
    const bool approved = student.approved();
    const bool finished = student.progress() == finishedProgress;
    AssignmentReviewFooter footer;
    footer.showsCanvas = hasProgram;
    footer.showsApprove = !approved && finished;
    footer.showsCancel = !approved;
    // Approved leaves at most the canvas button, and unapproved at progress 40 with no program
    // leaves only cancel: both take 70, other cases 125.
    footer.footerHeight = approved || (!hasProgram && !finished) ? oneRowHeight : twoRowsHeight;
    footer.emptyTitle = !approved && !finished ? QStringLiteral("Incomplete Activity") : QStringLiteral("Activity Completed");
    return footer;
}

}  // namespace kuldar
