/*
 * Joins the class list with the assignment list into sorted entries, and sums up how one class
 * stands in one assignment. For each class, entries collects the matching assignment records
 * first, because learnersOf then draws on them for learners the class itself does not list.
 * countsOf does the tallying and summaryOf only words its result.
 */
#include "app/classes/assignments/TeacherClassesModel.h"

#include "app/content/classes/ClassStudentModel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace kuldar {

namespace {

// Returns the first record with this identifier, or null when the assignment was not given to the
// class.
std::shared_ptr<AssignmentClassModel> classIn(const ActivityAssignmentModel& assignment, const QString& classId) {
    for (const std::shared_ptr<AssignmentClassModel>& given : assignment.classes())
        if (given && given->identifier() == classId) return given;
    return nullptr;
}

// The class's own members, then anyone its assignments name besides (a list that names no
// members, or a learner who left after an assignment).
ClassStudentList learnersOf(const ClassModel& schoolClass, const QList<TeacherClassesModel::ClassAssignment>& assignments) {
    ClassStudentList learners;
    QSet<QString> seen;
    const auto add = [&](const ClassStudentList& found) {
        for (const std::shared_ptr<ClassStudentModel>& learner : found) {
            const QString id = learner ? learner->identifier().value_or(QString()) : QString();
            if (!learner || seen.contains(id)) continue;
            // The first record met for an identifier wins, so the class's own members, added
            // first, take precedence over the records in its assignments.
            seen.insert(id);
            learners << learner;
        }
    };
    add(schoolClass.students());
    // inClass can be used unchecked because entries adds an assignment only after finding a record
    // for it.
    for (const TeacherClassesModel::ClassAssignment& given : assignments) add(given.inClass->students());
    // Null learners were left out above, so the comparison can dereference both sides. A missing
    // name compares as empty and sorts first; equal names keep the order they were found in.
    std::stable_sort(learners.begin(), learners.end(), [](const auto& a, const auto& b) {
        return a->username().value_or(QString()).compare(b->username().value_or(QString()), Qt::CaseInsensitive) < 0;
    });
    return learners;
}

}  // namespace

QList<TeacherClassesModel::Entry> TeacherClassesModel::entries(const ClassList& classes, const ActivityAssignmentList& assignments) {
    QList<Entry> found;
    for (const std::shared_ptr<ClassModel>& schoolClass : classes) {
        if (!schoolClass) continue;
        Entry entry{schoolClass, {}, {}};
        const std::optional<QString> id = schoolClass->identifier();
        for (const ActivityAssignmentPtr& assignment : assignments) {
            // A class without an identifier cannot be matched, so it stays in the result with no
            // assignments and just its own members.
            if (!assignment || !id) continue;
            if (std::shared_ptr<AssignmentClassModel> inClass = classIn(*assignment, *id)) entry.assignments << ClassAssignment{assignment, inClass};
        }
        entry.learners = learnersOf(*schoolClass, entry.assignments);
        found << entry;
    }
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.schoolClass->name().compare(b.schoolClass->name(), Qt::CaseInsensitive) < 0;
    });
    return found;
}

TeacherClassesModel::Counts TeacherClassesModel::countsOf(const AssignmentClassModel& inClass) {
    Counts counts;
    for (const std::shared_ptr<ClassStudentModel>& learner : inClass.students()) {
        if (!learner) continue;
        ++counts.learners;
        // The same test as in the student cell: below 100 a learner adds to the total alone, even
        // if marked approved. Learners at 100, 100 approved and 40 give 3, 1 ready and 1 approved.
        if (learner->progress() != 100) continue;
        if (learner->approved()) ++counts.approved;
        else ++counts.readyForReview;
    }
    return counts;
}

QString TeacherClassesModel::summaryOf(const AssignmentClassModel& inClass) {
    const Counts counts = countsOf(inClass);
    const QLocale locale;
    // One learner has a text of its own, as the plural pattern would not fit; zero uses the
    // plural. The finished groups are added only when they have someone in them, so a class of 3
    // still at work reads just "3 learners".
    QStringList parts{counts.learners == 1 ? localized(QStringLiteral("1 learner"))
                                           : localizedFormat(QStringLiteral("%@ learners"), {locale.toString(counts.learners)})};
    if (counts.readyForReview > 0)
        parts << localizedFormat(QStringLiteral("%@ Ready For Review"), {locale.toString(counts.readyForReview)});
    if (counts.approved > 0) parts << localizedFormat(QStringLiteral("%@ Approved"), {locale.toString(counts.approved)});
    return parts.join(QStringLiteral(" · "));
}

}  // namespace kuldar
