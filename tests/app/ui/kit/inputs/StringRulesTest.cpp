#include "app/ui/kit/inputs/StringRules.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(StringRules, LongerOfTwoWords) {
    const TextCase cases[] = {
        {"Class Management", "Management"},
        {"My Programs", "Programs"},
        {"Programs", "Programs"},
        {"Longer Short", "Longer"},
        {"Same Size", "Size"},               // equally long: the second
        {"Two  Spaces", "Two  Spaces"},      // three parts, one of them empty: whole
        {"Three Word Title", "Three Word Title"},
        {"Line\nBreak", "Break"},            // a line break separates as a space does
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StringRules::longerOfTwoWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(StringRules, LongerHalfAtMiddleSpace) {
    const TextCase cases[] = {
        {"Privacy Policy", "Privacy "},  // the first line keeps its space and is longer
        {"Terms of Use", "of Use"},      // equal halves: the second
        {"Acknowledgements", "Acknowledgements"},
        {"A very long first part x", "first part x"},   // the next word would take the head past half
        {"x a very long last part", "long last part"},
        {"End ", "End "},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(StringRules::longerHalfAtMiddleSpace(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(StringRules, AlphanumericIsLettersAndDigitsOfEveryScript) {
    const std::pair<const char*, bool> cases[] = {
        {"ABC123", true},  {"abcXYZ", true},  {"", true},      {"Crème", true},  {"Åström9", true},
        {"Москва7", true}, {"東京", true},    {"٣٤٥", true},   {"e\xCC\x81", true},  // e with a combining accent
        {"AB 12", false},  {"AB-12", false},  {"AB_12", false}, {"½", false},    {"😀", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StringRules::isAlphanumeric(QString::fromUtf8(text)), expected) << text;
}

TEST(StringRules, PasswordStrengthByCharactersAsSeen) {
    const std::pair<const char*, PasswordStrength> cases[] = {
        {"", PasswordStrength::tooShort},
        {"1234567", PasswordStrength::tooShort},
        {"12345678", PasswordStrength::weak},
        {"123456789", PasswordStrength::weak},
        {"1234567890", PasswordStrength::ok},
        {"12345678901", PasswordStrength::ok},
        {"123456789012", PasswordStrength::good},
        {"1234567\xF0\x9F\x98\x80", PasswordStrength::weak},                       // one emoji, two UTF-16 units
        {"123456\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", PasswordStrength::tooShort},   // thumbs up with a skin tone
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" "abcdef", PasswordStrength::tooShort},  // a family
        {"ab\xCC\x81" "cdefgh", PasswordStrength::weak},                         // an accent joined to its letter
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StringRules::passwordStrength(QString::fromUtf8(text)), expected) << text;
}

}  // namespace
}  // namespace kuldar
