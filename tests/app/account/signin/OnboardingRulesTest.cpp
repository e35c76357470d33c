// The entry screens' plain rules: when a sign-in choice passes straight on, how long a class
// code may grow, and which words name the landing paths.
#include "app/account/signin/ChooseLoginPassthrough.h"
#include "app/account/signin/ClassCodeLimit.h"
#include "app/account/signin/OnboardingType.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

TEST(ChooseLoginPassthroughTest, OnlyTheLandingSeguesLookAtWhoIsSignedIn) {
    struct Row {
        ChooseLoginPassthrough rule;  // passthrough, signed in, guest, was past, no user data
        bool passesOn;
    };
    const Row rows[] = {
        {{true, true, false, false, false}, true},    // an account, by a landing segue
        {{false, true, false, false, false}, false},  // an account, by an unwind or another button
        {{true, false, true, true, false}, true},     // a guest whose last visit ended on the main screens
        {{true, false, true, false, false}, false},   // a guest who came back to the choice
        {{false, false, true, true, false}, false},   // the same guest, not by a landing segue
        {{true, false, false, true, false}, false},   // no guest: the last visit counts for nothing
        {{true, false, false, false, true}, true},    // "No User Data" mode
        {{false, false, false, false, true}, true},   // ...whichever way the choice was reached
        {{true, false, false, false, false}, false},  // nobody
    };
    for (const Row& row : rows) {
        const ChooseLoginPassthrough& r = row.rule;
        EXPECT_EQ(r.passesOn(), row.passesOn) << r.usingPassthrough << r.loggedIn << r.loggedInAsGuest << r.wasPastLandingScreens
                                              << r.noUserDataMode;
    }
}

TEST(ClassCodeLimitTest, AChangeIsTakenWholeOnlyWhileTheCodeStaysWithinSixUnits) {
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80");  // outside the basic plane: two units
    struct Row {
        QString current;
        int start;
        int length;
        QString replacement;
        bool accepted;
        const char* name;
    };
    const Row rows[] = {
        {"ABCDEF", 6, 0, "G", false, "a seventh character"},
        {"ABCDEF", 2, 2, "x", true, "two selected replaced by one"},
        {"", 0, 0, "ABCDEFG", false, "a seven-character paste"},
        {"AB", 2, 0, "CDEFG", false, "a paste that would make seven"},
        {"", 0, 0, "ab cd ", true, "six into an empty field, spaces and case as typed"},
        {"ABCD", 4, 0, astral, true, "an astral character as the fifth and sixth units"},
        {"ABCDE", 5, 0, astral, false, "an astral character past the sixth unit"},
        {"ABCDEF", 5, 1, "", true, "deleting"},
        {"ABC", 9, 4, "D", true, "a range past the end is clamped"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ClassCodeLimit::acceptsChange(row.current, row.start, row.length, row.replacement), row.accepted) << row.name;
    EXPECT_EQ(ClassCodeLimit::changedText("ABCDEF", 2, 2, "x"), "ABxEF");
}

TEST(OnboardingTypeTest, RawValuesAndPathNames) {
    EXPECT_EQ(OnboardingTypes::fromRawValue("OnboardingClassroomLogin"), OnboardingType::classroom);
    EXPECT_EQ(OnboardingTypes::fromRawValue("OnboardingHomeLogin"), OnboardingType::home);
    for (const char* other : {"", "onboardingHomeLogin", "OnboardingHomeLogin ", "home"})
        EXPECT_FALSE(OnboardingTypes::fromRawValue(other)) << other;

    struct Row {
        const char* name;
        std::optional<ChooseLoginPresentationType> type;
    };
    const Row rows[] = {
        {"school", ChooseLoginPresentationType::School}, {"HOME", ChooseLoginPresentationType::Home},
        {"Unspecified", ChooseLoginPresentationType::Unspecified}, {"school ", std::nullopt}, {"", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ChooseLoginPresentationTypes::fromName(row.name), row.type) << row.name;
}

}  // namespace
}  // namespace kuldar::test
