// The class-code sign-in's plain rules: the order of the learner list, what a class's details
// give, and what the name fields take.
#include "app/classes/signin/ClassDetails.h"
#include "app/classes/signin/LearnerNameRule.h"
#include "app/classes/signin/RurorivadError.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Gives the learners as text in their present order, such as "Al M", so that one comparison checks
// both the order and who is in the list.
QStringList names(const QList<Learner>& learners) {
    QStringList found;
    for (const Learner& learner : learners) found << learner.displayName();
    return found;
}

// Capitals have lower code points than small letters, so "Al" comes before "al" and also before
// "bo", without regard to language rules. The two learners named "Al" are then ordered by their
// initials, M before Z.
TEST(LearnerTest, SortedByCodePointsOfFirstNameThenInitial) {
    QList<Learner> learners{{"bo", "B"}, {"Al", "Z"}, {"Al", "M"}, {"al", "A"}};
    Learner::sort(learners);
    EXPECT_EQ(names(learners), (QStringList{"Al M", "Al Z", "al A", "bo B"}));

    // One name typed composed and decomposed sorts as one; past the basic plane by code point.
    QList<Learner> accented{{QString::fromUtf8("e\xCC\x81mile"), "B"}, {QString::fromUtf8("\xC3\xA9mile"), "A"}, {"zoe", "C"},
                            {QString::fromUtf8("\xF0\x9F\x98\x80"), "D"}, {QString::fromUtf8("\xEF\xBD\x81"), "E"}};
    Learner::sort(accented);
    // The decomposed name begins with a plain "e", which would sort before "z". It comes after
    // "zoe" here because both spellings are compared in the composed form, whose first letter lies
    // beyond "z".
    EXPECT_EQ(accented.value(0).firstName, "zoe");
    // The two spellings are equal as names, so the initial decides, and A comes before B although
    // B was first in the input.
    EXPECT_EQ(accented.value(1).initial, "A");
    EXPECT_EQ(accented.value(2).initial, "B");
    EXPECT_EQ(accented.value(3).initial, "E") << "U+FF41 before U+1F600, though its UTF-16 unit is larger";
}

// Of the five entries only two are complete. The "Al" without an initial, the one whose first name
// is a number and the bare string are each left out without spoiling the rest, and what remains is
// sorted.
TEST(ClassDetailsTest, TakesTheNameTheWholeIdAndTheCompleteLearners) {
    const QJsonObject reply{{"name", "Robotics 5"},
                            {"id", 42},
                            {"learners", QJsonArray{QJsonObject{{"first_name", "bo"}, {"initial", "B"}}, QJsonObject{{"first_name", "Al"}},
                                                    QJsonObject{{"first_name", "Al"}, {"initial", "M"}},
                                                    QJsonObject{{"first_name", 7}, {"initial", "Q"}}, "Zed"}}};
    const ClassDetails details = ClassDetails::fromReply(reply);
    EXPECT_EQ(details.name, "Robotics 5");
    // The reply gives the id as a number and the result holds it as text.
    EXPECT_EQ(details.familyId, "42");
    EXPECT_EQ(names(details.learners), (QStringList{"Al M", "bo B"}));

    const ClassDetails other = ClassDetails::fromReply(QJsonObject{{"name", 5}, {"id", "42"}, {"learners", QJsonArray{}}});
    EXPECT_FALSE(other.name);
    EXPECT_FALSE(other.familyId) << "an id of another type";
    EXPECT_TRUE(other.learners.isEmpty());
    // A number with a fraction is no id: it is refused, not rounded to 4 or 5.
    EXPECT_FALSE(ClassDetails::fromReply(QJsonObject{{"id", 4.5}}).familyId);
}

// Each row gives the text before the change, the range to be replaced and the new text, and the
// rule judges the change as a whole. A paste with one bad character is refused entirely, not
// filtered.
TEST(LearnerNameRuleTest, LettersOnlyAndEveryCharacterOfAPaste) {
    using Field = LearnerNameRule::Field;
    const QString thirty(30, QLatin1Char('a'));
    struct Row {
        Field field;
        QString current;
        int start;
        int length;
        QString replacement;
        bool accepted;
        const char* name;
    };
    // The limits apply to the text after the change. A first name of 29 letters takes one more to
    // reach 30, while a 31st is refused. The initial "B" with its range 0 to 1 replaced by "C"
    // still has one character, but "C" added behind it would make two. The change at 7 in "Ann" is
    // moved to its end and gives "Anne".
    const Row rows[] = {
        {Field::FirstName, "Ann", 3, 0, "7", false, "a digit"},
        {Field::Initial, "", 0, 0, "7", false, "a digit in the initial"},
        {Field::FirstName, "Ann", 3, 0, " ", false, "a space"},
        {Field::FirstName, "Ann", 3, 0, "-", true, "a hyphen in the first name"},
        {Field::FirstName, "Ann", 3, 0, "_", true, "an underscore in the first name"},
        {Field::Initial, "", 0, 0, "-", false, "a hyphen in the initial"},
        {Field::Initial, "", 0, 0, "_", false, "an underscore in the initial"},
        {Field::Initial, "B", 1, 0, "C", false, "a second initial"},
        {Field::Initial, "B", 0, 1, "C", true, "the initial replaced"},
        {Field::FirstName, thirty, 30, 0, "b", false, "the 31st character"},
        {Field::FirstName, thirty.left(29), 29, 0, "b", true, "the 30th"},
        {Field::FirstName, "", 0, 0, "Ann7", false, "a paste with a digit"},
        {Field::FirstName, "", 0, 0, "77", false, "a paste of digits"},
        {Field::FirstName, "", 0, 0, "Ann 7!", false, "a paste with a space and marks"},
        {Field::FirstName, "", 0, 0, QString::fromUtf8("Zo\xC3\xAB-Anne"), true, "a paste of letters and a hyphen"},
        {Field::FirstName, "", 0, 0, QString::fromUtf8("Jose\xCC\x81"), true, "a combining mark"},
        {Field::FirstName, "Ann", 1, 2, "", true, "deleting"},
        {Field::Initial, "B", 0, 1, "", true, "deleting the initial"},
        {Field::FirstName, "Ann", 7, 3, "e", true, "a range past the end is clamped"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LearnerNameRule::acceptsChange(row.field, row.current, row.start, row.length, row.replacement), row.accepted) << row.name;
    // The limit is counted in UTF-16 units. One character beyond the basic plane takes two of
    // them, so it fails the initial's limit of one even when it stands alone.
    EXPECT_FALSE(LearnerNameRule::accepts(Field::Initial, QString::fromUtf8("\xF0\x90\x90\x80"))) << "two units are past the initial's limit";
}

TEST(RurorivadErrorTest, OnlyTheTwoRegistrationCodes) {
    EXPECT_EQ(rurorivadErrorFromRawValue(45), RurorivadError::existingUser);
    EXPECT_EQ(rurorivadErrorFromRawValue(1801), RurorivadError::archivedClass);
    // Any other code gives no value, so callers have to check the result before using it. The
    // numbers include the direct neighbours 46 and 1800, which a range check would let in.
    for (int other : {0, 31, 46, 1800, -1005}) EXPECT_FALSE(rurorivadErrorFromRawValue(other)) << other;
}

}  // namespace
}  // namespace kuldar::test
