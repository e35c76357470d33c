/*
 * Checks the number that Profile::chanelOf gives for a registration channel, for students and for
 * instructors.
 */
#include "app/foundation/core/Profile.h"

#include <gtest/gtest.h>

using namespace kuldar;

TEST(ProfileTest, TheRegistrationChannelsNumber) {
    struct Case {
        std::optional<QString> channel;
        int student;
        int instructor;
    };
    // Only "clever" depends on the role: 0 for a student, 3 for an instructor. Matching is
    // case-sensitive, so "Clever" gives 0 like an absent channel.
    const Case cases[] = {
        {QStringLiteral("google"), 1, 1}, {QStringLiteral("apple"), 2, 2}, {QStringLiteral("clever"), 0, 3},
        {QStringLiteral("Clever"), 0, 0}, {QStringLiteral("email"), 0, 0}, {QString(), 0, 0},
        {std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel.value_or("none").toStdString());
        EXPECT_EQ(Profile::chanelOf(c.channel, false), c.student);
        EXPECT_EQ(Profile::chanelOf(c.channel, true), c.instructor);
    }
}
