#pragma once

#include <QString>

#include <optional>

namespace kuldar {

class StudentContentManager;

// Which of the class's program lists a class-code learner's screen shows, in the order the main
// navigation numbers them (its "type" property: 0, 1, 2).
enum class StudentProgramsType : quint8 { teachers = 0, classmates = 1, learners = 2 };

// What each list is called and how it pages. Main thread only.
class StudentProgramsTypeInfo {
public:
    // None for a number outside the three.
    static std::optional<StudentProgramsType> fromNumber(int number);
    // The banner's title above the list; none for the learners' list.
    static std::optional<QString> sectionTitle(StudentProgramsType type);
    // The title of an empty list; none for the learners' list.
    static std::optional<QString> emptyTitle(StudentProgramsType type);
    // The page name; the empty text for the learners' list and for no type.
    static std::optional<QString> screenName(std::optional<StudentProgramsType> type);
    // Whether the student content manager holds a further page of the list.
    static bool hasMorePrograms(StudentProgramsType type, const StudentContentManager& manager);
};

}  // namespace kuldar
