/*
 * Checks which parts of the profile a user gets. Small builders make service records, the student
 * and instructor models parse them, and ProfileRows::forUser turns the result into a greeting, an
 * address and flags. One table holds a user and the expected rows on each line, so a new kind of
 * user is a new line there.
 */
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/profile/ProfileRows.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// The address is in every record, adult or not, so a row without one shows the rule for children
// and not missing data.
QJsonObject learner(bool adult, const QJsonValue& grade) {
    QJsonObject record{{"id", 7},           {"name", "Ada Lovelace"}, {"username", "ada"},   {"image_url", ""},
                       {"first_name", "Ada"}, {"last_name", "L"},     {"is_adult", adult}, {"email", "ada@school.test"},
                       {"class_name", "Robotics 5"}, {"can_delete_account", true}};
    record.insert("grade", grade);
    return record;
}

QJsonObject instructor(const QJsonArray& groups, const QString& channel, bool canDelete) {
    return {{"id", 11},           {"first_name", "Grace"}, {"last_name", "Hopper"}, {"image_url", ""},
            {"email", "grace@school.test"}, {"screen_name", "grace"}, {"groups", groups},
            {"registration_channel", channel}, {"can_delete_account", canDelete}};
}

QJsonObject withoutFirstName(QJsonObject record) {
    // A single blank instead of an empty string: the name must count as missing although it has a
    // length, so the greeting falls back to "ada".
    record.insert("first_name", " ");
    return record;
}

class ProfileRowsTest : public testing::Test {
protected:
    void SetUp() override {
        // Fixes the version answer at true so that it does not vary between rows. The hook is
        // process-wide and is removed after each test.
        UserModel::installApiVersionSource([] { return true; });
    }
    void TearDown() override { UserModel::installApiVersionSource(nullptr); }
};

// What each kind of user sees; only adults see an address, and a learner's Edit goes with a grade.
// Everyone is greeted by the first name, the user name standing in for a record without one.
TEST_F(ProfileRowsTest, RowsFollowTheKindOfUser) {
    struct Row {
        const char* who;
        std::shared_ptr<Profile> user;
        QString greeting;
        std::optional<QString> email;
        bool edit;
        bool remove;
    };
    // For a child, grade "5" hides Edit while "0" and "" keep it, and an adult with grade "5"
    // keeps it too. The Clever teacher has can_delete_account false and still gets Delete, whereas
    // the parent registered by password with the same flag does not. The guest is a null user,
    // which must give empty rows.
    const std::vector<Row> rows = {
        {"adult learner", StudentModel::fromJson(learner(true, "5")), "Hello Ada!", QStringLiteral("ada@school.test"), true, true},
        {"learner with a grade", StudentModel::fromJson(learner(false, "5")), "Hello Ada!", std::nullopt, false, true},
        {"learner of grade 0", StudentModel::fromJson(learner(false, "0")), "Hello Ada!", std::nullopt, true, true},
        {"learner without a grade", StudentModel::fromJson(learner(false, "")), "Hello Ada!", std::nullopt, true, true},
        {"teacher", InstructorModel::fromJson(instructor({}, "password", true)), "Hello Grace!", QStringLiteral("grace@school.test"), true,
         true},
        {"parent who may not delete", InstructorModel::fromJson(instructor({"Guardian"}, "password", false)), "Hello Grace!",
         QStringLiteral("grace@school.test"), true, false},
        {"Clever teacher", InstructorModel::fromJson(instructor({}, "clever", false)), "Hello Grace!",
         QStringLiteral("grace@school.test"), true, true},
        {"learner without a first name", StudentModel::fromJson(withoutFirstName(learner(false, "5"))), "Hello ada!", std::nullopt,
         false, true},
        {"guest", nullptr, "", std::nullopt, false, false},
    };
    for (const Row& row : rows) {
        // The row owns the user through its shared pointer, so the raw pointer stays good for the
        // call. For the guest it is null.
        const ProfileRows shown = ProfileRows::forUser(row.user.get());
        EXPECT_EQ(shown.greeting, row.greeting) << row.who;
        EXPECT_EQ(shown.email, row.email) << row.who;
        EXPECT_EQ(shown.editShown, row.edit) << row.who;
        EXPECT_EQ(shown.deleteShown, row.remove) << row.who;
        EXPECT_EQ(shown.signedIn, row.user != nullptr) << row.who;
    }
}

}  // namespace
}  // namespace kuldar
