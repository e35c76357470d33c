/*
 * Maps each list type to its texts, its analytics page name and the content manager's matching
 * answer on further pages. The functions hold no state. A new type needs a case in each switch
 * here and a look at the range check in fromNumber.
 */
#include "app/classes/programs/StudentProgramsType.h"

#include "app/analytics/Analytics.h"
#include "app/classes/StudentContentManager.h"
#include "app/foundation/core/Macros.h"

namespace kuldar {

std::optional<StudentProgramsType> StudentProgramsTypeInfo::fromNumber(int number) {
    // Checked as an int, before the cast to the 8-bit enum: 2 gives learners, 3 and -1 give none,
    // and 256 can't wrap round to 0 and pass for teachers. The check relies on the values having
    // no gaps.
    if (number < int(StudentProgramsType::teachers) || number > int(StudentProgramsType::learners)) return std::nullopt;
    return StudentProgramsType(number);
}

// None leaves the banner with the title it already has, as embed sets only a title that is given.
std::optional<QString> StudentProgramsTypeInfo::sectionTitle(StudentProgramsType type) {
    switch (type) {
    case StudentProgramsType::teachers:
        return Macros::trovString(QStringLiteral("Programs Shared by My Teacher"),
                                  QStringLiteral("Header for the Resources page that students can access when logged in with a class code."));
    case StudentProgramsType::classmates:
        return Macros::trovString(QStringLiteral("Programs Shared by My Classmates"),
                                  QStringLiteral("Header for the Classmates page that students can access when logged in with a class code."));
    case StudentProgramsType::learners: return std::nullopt;
    }
    return std::nullopt;
}

// None tells the screen to leave the data source's own empty title in place.
std::optional<QString> StudentProgramsTypeInfo::emptyTitle(StudentProgramsType type) {
    switch (type) {
    case StudentProgramsType::teachers:
        return Macros::trovString(QStringLiteral("Your teacher hasn't shared any programs yet."),
                                  QStringLiteral("Message explaining that the teacher hasn't shared any programs with the class"));
    case StudentProgramsType::classmates:
        return Macros::trovString(QStringLiteral("Your classmates haven't shared any programs yet."),
                                  QStringLiteral("Message explaining that classmates haven't shared any programs with the class"));
    case StudentProgramsType::learners: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> StudentProgramsTypeInfo::screenName(std::optional<StudentProgramsType> type) {
    // An empty optional equals no type, so a screen without a type falls through both tests.
    if (type == StudentProgramsType::teachers) return Analytics::word(&PageName::classroomResources);
    if (type == StudentProgramsType::classmates) return Analytics::word(&PageName::classroomClassmates);
    // An empty text inside a filled optional, so a caller that tests for a value still finds one.
    return QString();
}

// Must ask about the same list that the type's data source loads, or paging would stop early or go
// on past the end.
bool StudentProgramsTypeInfo::hasMorePrograms(StudentProgramsType type, const StudentContentManager& manager) {
    switch (type) {
    case StudentProgramsType::teachers: return manager.hasMoreTeacherPrograms();
    case StudentProgramsType::classmates: return manager.hasMoreClassmatesPrograms();
    case StudentProgramsType::learners: return manager.hasMoreLearnersPrograms();
    }
    return false;
}

}  // namespace kuldar
