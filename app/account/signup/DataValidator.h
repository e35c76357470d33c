#pragma once

#include <QString>

namespace kuldar {

// Whether a text typed into a form is acceptable. Most checks have two modes: while editing
// (after each keystroke: anything that could still become valid passes, the empty text too) and
// final (at submit: the whole value must be valid). A null QString is "no text": it fails every
// pattern check. Lengths count UTF-16 code units. Stateless; any thread.
class DataValidator {
public:
    static constexpr int maximumNameLength = 30;
    static constexpr int maximumPhoneLength = 20;
    static constexpr int minimumPhoneLength = 10;
    static constexpr int minimumEmailLength = 3;
    static constexpr int maximumPostalCodeEditingLength = 20;

    // The pattern's first match over the text must start at 0 and cover the whole text; a longer
    // whole-text match found later does not count.
    static bool stringMatchesRegex(const QString& text, const QString& pattern);

    static bool isValidName(const QString& text, bool whileEditing);
    static bool isValidEmailAddress(const QString& text, bool whileEditing);
    static bool isValidPhoneNumber(const QString& text, bool whileEditing);
    // Canadian postal codes ("K1A 0B1"), upper case.
    static bool isValidPostalCode(const QString& text, bool whileEditing);
    // US zip codes of five digits.
    static bool isValidZipCode(const QString& text, bool whileEditing);
    static bool isAlpha(const QString& text, int maximumLength);
    static bool isAlphaNumeric(const QString& text, int maximumLength);
    static bool isAlphaNumericStrict(const QString& text, int maximumLength);
    static bool isValidPassword(const QString& text);
    static bool isNumeric(const QString& text);
    // Digits only, read as a whole number between the two bounds, both included.
    static bool isNumeric(const QString& text, qint64 minimum, qint64 maximum);
};

}  // namespace kuldar
