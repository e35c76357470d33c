/*
 * Runs the sign-up forms' text checks, and the mail and phone detectors, over one table of named
 * cases. Each row holds a small function and the answer it should give, and a single loop at the
 * end calls them all. Checks that take a true or false second argument appear both ways: true for
 * text still being typed, false for the finished value. Many rows come in pairs on either side of
 * a limit, so a bound moved by one shows up at once.
 */
#include "app/account/signup/DataValidator.h"
#include "app/account/signup/MailLinkDetector.h"
#include "app/account/signup/PhoneNumberDetector.h"

#include <gtest/gtest.h>

#include <functional>

namespace kuldar {
namespace {

// One row of the table. The check takes no arguments because each row binds its own input, which
// lets functions with different parameters share one list.
struct Case {
    // Printed when the row fails, so it should say what is special about the input.
    const char* name;
    // Called only in the loop after the table is built, so whatever a row captures by reference
    // must still exist then.
    std::function<bool()> check;
    // The answer the check should give. False often means that the validator rightly refuses the
    // text, not that something went wrong.
    bool passes;
};

// Builds texts of an exact length for the limits: 30 and 31 letters for a name, 255 and 256
// characters for a password, 20 and more digits for a phone.
QString repeated(char character, int count) { return QString(count, QLatin1Char(character)); }

// The editing answer is not simply a looser form of the final one. While editing, "555-" is
// refused because of the dash, yet the finished "+1 (555) 123-4567" passes. Likewise "k1a0" passes
// while editing but "K1A 0" does not, whereas the finished code must be in capitals and may hold a
// space. A change to one mode therefore needs its own rows and says nothing about the other.
TEST(DataValidator, AcceptsAndRefusesAsTheFormsNeed) {
    using V = DataValidator;
    // A null string, not merely an empty one. It must fail "[0-9]*" although that pattern matches
    // empty text, and it must not count as a number. The two rows that use it capture it by
    // reference, so it is declared before the table.
    const QString none;
    // Some rows fix less obvious rules. "123456" contains a match for five digits but fails, since
    // the match must cover the whole text. "-1" is refused even with a minimum of -5, so a sign is
    // never part of a number. Forty nines are too long for an integer and must count as above the
    // maximum, not wrap round into the range. For the detectors, "write to " is 9 characters,
    // hence start 9, and "555 123 4567" is 3 + 1 + 3 + 1 + 4 = 12 long without its trailing
    // spaces.
    const Case cases[] = {
        {"a first match must cover the whole text", [] { return V::stringMatchesRegex("123456", "[0-9]{5}"); }, false},
        {"a whole-text match passes", [] { return V::stringMatchesRegex("12345", "[0-9]{5}"); }, true},
        {"no text fails a pattern that takes the empty text", [&] { return V::stringMatchesRegex(none, "[0-9]*"); }, false},
        {"a bad pattern passes nothing", [] { return V::stringMatchesRegex("a", "[a-"); }, false},

        {"name of letters, hyphen, apostrophe, space", [] { return V::isValidName("Mary-Jo O'Neil", false); }, true},
        {"name empty", [] { return V::isValidName("", true); }, true},
        {"name of 30 letters", [] { return V::isValidName(repeated('a', 30), false); }, true},
        {"name of 31 letters", [] { return V::isValidName(repeated('a', 31), true); }, false},
        {"name with an accented letter", [] { return V::isValidName(QStringLiteral("Jos\u00e9"), false); }, false},
        {"name with a digit", [] { return V::isValidName("R2D2", false); }, false},

        {"e-mail while editing: empty", [] { return V::isValidEmailAddress("", true); }, true},
        {"e-mail while editing: incomplete", [] { return V::isValidEmailAddress("ann@exa", true); }, true},
        {"e-mail while editing: a space", [] { return V::isValidEmailAddress("ann @x.org", true); }, false},
        {"e-mail final: an address", [] { return V::isValidEmailAddress("ann.lee+robots@school.example.org", false); }, true},
        {"e-mail final: two characters", [] { return V::isValidEmailAddress("a@", false); }, false},
        {"e-mail final: an address and another word", [] { return V::isValidEmailAddress("a@b.co extra", false); }, false},
        {"e-mail final: no domain", [] { return V::isValidEmailAddress("ann@school", false); }, false},
        {"e-mail final: a web address", [] { return V::isValidEmailAddress("www.school.org", false); }, false},

        {"phone while editing: empty", [] { return V::isValidPhoneNumber("", true); }, true},
        {"phone while editing: digits", [] { return V::isValidPhoneNumber("555", true); }, true},
        {"phone while editing: a dash", [] { return V::isValidPhoneNumber("555-", true); }, false},
        {"phone while editing: 21 digits", [] { return V::isValidPhoneNumber(repeated('5', 21), true); }, false},
        {"phone final: 21 digits", [] { return V::isValidPhoneNumber(repeated('5', 21), false); }, false},
        {"phone final: 9 digits", [] { return V::isValidPhoneNumber("555123456", false); }, false},
        {"phone final: 10 digits", [] { return V::isValidPhoneNumber("5551234567", false); }, true},
        {"phone final: written with signs", [] { return V::isValidPhoneNumber("+1 (555) 123-4567", false); }, true},
        {"phone final: a word after it", [] { return V::isValidPhoneNumber("5551234567 x", false); }, false},

        {"postal code with a space", [] { return V::isValidPostalCode("K1A 0B1", false); }, true},
        {"postal code with a hyphen", [] { return V::isValidPostalCode("K1A-0B1", false); }, true},
        {"postal code run together", [] { return V::isValidPostalCode("K1A0B1", false); }, true},
        {"postal code in lower case", [] { return V::isValidPostalCode("k1a 0b1", false); }, false},
        {"postal code while editing: letters and digits", [] { return V::isValidPostalCode("k1a0", true); }, true},
        {"postal code while editing: a space", [] { return V::isValidPostalCode("K1A 0", true); }, false},

        {"zip of 5 digits", [] { return V::isValidZipCode("12345", false); }, true},
        {"zip of 6 digits", [] { return V::isValidZipCode("123456", false); }, false},
        {"zip while editing: 3 digits", [] { return V::isValidZipCode("123", true); }, true},
        {"zip while editing: a letter", [] { return V::isValidZipCode("12a", true); }, false},

        {"alpha within its length", [] { return V::isAlpha("St. Mary's (North)", 20); }, true},
        {"alpha over its length", [] { return V::isAlpha("abcdef", 5); }, false},
        {"alpha with a digit", [] { return V::isAlpha("Room 5", 20); }, false},
        {"alphanumeric with a digit", [] { return V::isAlphaNumeric("Room 5, #2", 20); }, true},
        {"strict alphanumeric with a space", [] { return V::isAlphaNumericStrict("Room 5", 20); }, false},

        {"password of 7", [] { return V::isValidPassword("abcdefg"); }, false},
        {"password of 8", [] { return V::isValidPassword("abcd!#$^"); }, true},
        {"password of 255", [] { return V::isValidPassword(repeated('a', 255)); }, true},
        {"password of 256", [] { return V::isValidPassword(repeated('a', 256)); }, false},
        {"password with a space", [] { return V::isValidPassword("abcd efgh"); }, false},
        {"password with a percent sign", [] { return V::isValidPassword("abcd%efgh"); }, false},

        {"numeric: no text", [&] { return V::isNumeric(none); }, false},
        {"numeric: 12 in 1 to 12", [] { return V::isNumeric("12", 1, 12); }, true},
        {"numeric: 13 in 1 to 12", [] { return V::isNumeric("13", 1, 12); }, false},
        {"numeric: -1 in 1 to 12", [] { return V::isNumeric("-1", -5, 12); }, false},
        {"numeric: too long for a number is above any maximum", [] { return V::isNumeric(repeated('9', 40), 0, 1000); }, false},

        {"mail detector: the first address", [] { return MailLinkDetector::firstMatch("write to a@b.co or c@d.co")->start == 9; }, true},
        {"mail detector: as a mail link", [] { return MailLinkDetector::firstMatch("a@b.co")->url.toString() == "mailto:a@b.co"; }, true},
        {"mail detector: nothing in plain words", [] { return MailLinkDetector::firstMatch("no address here").has_value(); }, false},
        {"phone detector: trailing spaces are not part of it", [] { return PhoneNumberDetector::firstMatch("555 123 4567  ")->length == 12; }, true},
        {"phone detector: too few digits", [] { return PhoneNumberDetector::firstMatch("call 555-12").has_value(); }, false},
        {"phone detector: too many digits", [] { return PhoneNumberDetector::firstMatch(repeated('1', 16)).has_value(); }, false},
    };
    // EXPECT_EQ does not stop the test, so one run lists every row that gives the wrong answer,
    // each under its name.
    for (const Case& row : cases) EXPECT_EQ(row.check(), row.passes) << row.name;
}

}  // namespace
}  // namespace kuldar
