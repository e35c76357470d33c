#pragma once

#include "app/ui/kit/inputs/PasswordStrength.h"

#include <QString>

namespace kuldar {

// Rules on texts that screens of several subsystems share. Lengths count characters as a reader
// sees them (an emoji with its modifiers is one), not UTF-16 units.
class StringRules {
public:
    // Of a text of exactly two parts between spaces or line breaks, the longer part (the second
    // when both are as long); any other text whole. Titles of two words are sized by it.
    static QString longerOfTwoWords(const QString& text);
    // The longer of the two lines the text makes when broken at the space nearest its middle; the
    // first line keeps its trailing space, and the second wins a tie. A text without spaces whole.
    static QString longerHalfAtMiddleSpace(const QString& text);
    // True when every character is a letter (or a mark of one) or a decimal digit, of any script;
    // the empty text is.
    static bool isAlphanumeric(const QString& text);
    // Fewer than 8 characters tooShort, 8 or 9 weak, 10 or 11 ok, 12 or more good.
    static PasswordStrength passwordStrength(const QString& text);

    static qsizetype characterCount(const QString& text);
};

}  // namespace kuldar
