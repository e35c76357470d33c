#pragma once

#include <QString>

namespace kuldar {

// What the class-code sign-in's name fields take: letters (and combining marks) only, plus "-" and
// "_" in the first name; at most 30 UTF-16 units of first name and one of initial. Every
// character of a change must pass, so a paste cannot bring in what typing could not. Deleting is
// always allowed.
class LearnerNameRule {
public:
    static constexpr int firstNameLimit = 30;
    static constexpr int initialLimit = 1;

    enum class Field { FirstName, Initial };

    static bool acceptsChange(Field field, const QString& current, int start, int length, const QString& replacement);
    // A whole text: within the limit, every character one the field takes.
    static bool accepts(Field field, const QString& text);
    static bool acceptsCharacter(Field field, char32_t character);
};

}  // namespace kuldar
