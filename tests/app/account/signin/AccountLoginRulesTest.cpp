// The sign-in screen's plain rules: which controls each login type offers, and when the password
// sign-in may go and with what.
#include "app/account/signin/AccountLoginLayout.h"
#include "app/account/signin/SignInFields.h"

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Goes through the layout table with hand-picked cases. The expected value lists the five buttons
// in the order given in the comment below, then the arrangement, and is compared as a whole.
TEST(AccountLoginLayoutTest, EachLoginTypeOffersItsControls) {
    using Arrangement = AccountLoginLayout::Arrangement;
    struct Row {
        NavSectionLoginType type;
        bool tablet;
        bool appleContainer;
        bool googleClient;
        AccountLoginLayout expected;  // forgot, create, clever, apple, google, arrangement
    };
    // Only the default type looks at the tablet flag, giving TabletHome or PhoneHome, and at the
    // Apple container. The others take AlternateTop, offer Clever and leave Apple out even when
    // its container is there, as the teacher's row shows. Students and class codes also lose the
    // forgotten password and the new account.
    const Row rows[] = {
        {NavSectionLoginType::Default, true, true, true, {true, true, false, true, true, Arrangement::TabletHome}},
        {NavSectionLoginType::Default, false, true, true, {true, true, false, true, true, Arrangement::PhoneHome}},
        {NavSectionLoginType::Default, true, false, true, {true, true, false, false, true, Arrangement::TabletHome}},
        {NavSectionLoginType::Teacher, true, true, true, {true, true, true, false, true, Arrangement::AlternateTop}},
        {NavSectionLoginType::Parent, false, true, true, {true, true, true, false, true, Arrangement::AlternateTop}},
        {NavSectionLoginType::Student, true, true, true, {false, false, true, false, true, Arrangement::AlternateTop}},
        {NavSectionLoginType::ClassCode, false, false, true, {false, false, true, false, true, Arrangement::AlternateTop}},
        // An installation without a Google client offers no Google button, whoever signs in.
        {NavSectionLoginType::Default, true, false, false, {true, true, false, false, false, Arrangement::TabletHome}},
        {NavSectionLoginType::Student, true, false, false, {false, false, true, false, false, Arrangement::AlternateTop}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AccountLoginLayout::forLoginType(row.type, row.tablet, row.appleContainer, row.googleClient), row.expected)
            << int(row.type) << " tablet " << row.tablet << " apple " << row.appleContainer << " google " << row.googleClient;
}

TEST(SignInFieldsTest, TheUserNameIsTrimmedOfSpacesAndTabsThePasswordIsTakenAsTyped) {
    using Field = SignInFields::Field;
    struct Row {
        const char* userName;
        const char* password;
        std::optional<Field> problem;
    };
    // Blanks alone are no user name, but three spaces are a password, because only the name is
    // trimmed before the test for emptiness. No value means that the sign-in may go.
    const Row rows[] = {
        {"", "secret", Field::UserName},   {" \t ", "secret", Field::UserName}, {"ada", "", Field::Password},
        {"ada", "   ", std::nullopt},      {" ada ", "x", std::nullopt},
    };
    for (const Row& row : rows) {
        const std::optional<SignInFields::Problem> problem = SignInFields::problemWith(row.userName, row.password);
        // Takes just the field out of the problem and keeps "no problem" as an empty optional, so
        // both cases compare in one line.
        EXPECT_EQ(problem ? std::optional<Field>(problem->field) : std::nullopt, row.problem) << row.userName << "|" << row.password;
    }
    // With both fields empty the user name is reported, which fixes the order of the two checks.
    EXPECT_EQ(SignInFields::problemWith("", "")->message, "Please enter a username");
    EXPECT_EQ(SignInFields::problemWith("ada", "")->message, "Please enter your password");
    // Spaces and tabs go from both ends in any mixture. The line breaks in the next case stay, so
    // a general whitespace trim would not pass.
    EXPECT_EQ(SignInFields::trimmedUserName(" \tada@school.test \t"), "ada@school.test");
    EXPECT_EQ(SignInFields::trimmedUserName("\nada\n"), "\nada\n");  // line breaks are not blanks here
}

}  // namespace
}  // namespace kuldar::test
