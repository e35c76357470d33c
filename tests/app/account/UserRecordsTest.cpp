/*
 * Checks how replies from the service and stored texts become user, credential and token records,
 * and what those records answer. Two complete sample replies serve as the base, and each case
 * removes or replaces single keys, so a failure points to that key. User records are then asked
 * through the common profile interface, written to the cached file and read back. Whether an
 * account may be deleted also depends on an API version source shared by all users, which the
 * fixture installs before each test and removes afterwards. Bad input ends in an error for user
 * records, but in an empty result for cached files, refresh replies and credentials.
 */
#include "app/account/CachedUserFile.h"
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/TokenRefreshResponse.h"
#include "app/account/UserCredentials.h"
#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"
#include "app/platform/json/JsonMapper.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Compared as a whole, so the wording and the blank line between the two sentences both count.
const QString cleverNotice = QStringLiteral(
    "Since your account is synchronized with Clever, it can not be manually deleted.\n\nContact your district administrator "
    "or the Kuldar support team if you need assistance with account deletion.");

// Holds all the keys a learner's record requires. The id is a number here and is expected back as
// the text "7".
QJsonObject learner() {
    return {{"id", 7},       {"name", "Ada Lovelace"}, {"username", "ada"},       {"image_url", "https://pictures.test/ada.png"},
            {"grade", "5"},  {"first_name", "Ada"},    {"last_name", "Lovelace"}, {"is_adult", false},
            {"email", "ada@school.test"}, {"class_name", "Robotics 5"}};
}

// Here the id is text, and there are no groups, no registration channel and no deletion flag, so a
// case sees those only if it adds them.
QJsonObject teacher() {
    return {{"id", "t-11"},       {"first_name", "Grace"}, {"last_name", "Hopper"}, {"image_url", "https://pictures.test/grace.png"},
            {"email", "grace@school.test"}, {"screen_name", "grace"}};
}

// The object is taken by value, so the caller's stays as it was and calls can be nested. An
// undefined value removes the key, while a JSON null is stored as null, which lets tests tell a
// missing key from an empty one.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value) {
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

class UserRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // The names returned by analyticsType() come from this shared map; the rows below expect
        // its capitalised values.
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"propertyValue", QVariantMap{{"learner", "Learner"}, {"educator", "Educator"}, {"parent", "Parent"}}}})));
        // The function reads the member each time it is called, so a test can change the version's
        // answer after the records have been made.
        UserModel::installApiVersionSource([this] { return apiAtLeastRequired; });
    }
    // The installed function refers to this fixture and must not outlive it.
    void TearDown() override { UserModel::installApiVersionSource(nullptr); }

    // True means that the service's API is at least at the version from which the record's own
    // deletion flag counts.
    bool apiAtLeastRequired = true;
};

// The edge cases of the two records, one row each: what the reply holds and what the profile
// answers for it.
TEST_F(UserRecordsTest, TheProfileAnswersFromTheReply) {
    // The student field picks the class that parses the reply. The check sees only a Profile, so
    // it tests what callers get whichever class is behind it.
    struct Row {
        const char* what;
        QJsonObject reply;
        bool student;
        std::function<void(const Profile&)> check;
    };
    const Row rows[] = {
        {"no email", with(learner(), "email", QJsonValue::Undefined), true,
         [](const Profile& p) { EXPECT_EQ(p.email(), QString("Ada Lovelace")); }},
        {"no class name", with(learner(), "class_name", QJsonValue::Undefined), true,
         [](const Profile& p) { EXPECT_EQ(p.studentClass(), QString("None")); }},
        {"a teacher's class", teacher(), false, [](const Profile& p) { EXPECT_EQ(p.studentClass(), std::nullopt); }},
        {"class id 42", with(learner(), "class_id", 42), true, [](const Profile& p) {
             // The number 42 comes back as text, like the id.
             EXPECT_EQ(p.studentClassId(), QString("42"));
             EXPECT_EQ(p.identifier(), QString("7"));
             EXPECT_EQ(p.fullName(), QString("Ada Lovelace"));
             // A learner is displayed by username, not by first or full name.
             EXPECT_EQ(p.displayName(), QString("ada"));
         }},
        {"a Clever teacher", with(with(teacher(), "registration_channel", "clever"), "can_delete_account", false), false,
         [](const Profile& p) {
             EXPECT_EQ(p.chanel(), 3);
             // The record says false, yet the answer is true: for a Clever teacher the flag is
             // passed over, and the text shown is the notice about the district administrator.
             EXPECT_TRUE(p.canDeleteProfile());
             EXPECT_EQ(p.deleteProfileString(), cleverNotice);
         }},
        {"a Clever learner", with(learner(), "registration_channel", "clever"), true, [](const Profile& p) {
             // The same channel on a learner's reply has no effect: the channel stays 0 and the
             // missing flag means no deletion.
             EXPECT_EQ(p.chanel(), 0);
             EXPECT_FALSE(p.canDeleteProfile());  // the service says nothing: NO
         }},
        {"a parent", with(teacher(), "groups", QJsonArray{"Guardian"}), false, [](const Profile& p) {
             // Membership of the "Guardian" group turns an instructor's record into a parent's,
             // which changes the analytics type and allows public posts.
             EXPECT_EQ(p.analyticsType(), QString("Parent"));
             EXPECT_TRUE(p.isParent());
             EXPECT_TRUE(p.canPostPublicly());
             EXPECT_EQ(p.displayName(), QString("grace"));
         }},
        {"a teacher", teacher(), false, [](const Profile& p) {
             EXPECT_EQ(p.analyticsType(), QString("Educator"));
             EXPECT_FALSE(p.isParent());
             // The sample reply has no deletion flag, and a missing flag counts as no.
             EXPECT_FALSE(p.canDeleteProfile());
             EXPECT_TRUE(p.deleteProfileString().contains("Any classes, families"));
         }},
        {"a learner's groups", with(learner(), "groups", QJsonArray{"Post comments"}), true, [](const Profile& p) {
             EXPECT_EQ(p.analyticsType(), QString("Learner"));
             // The group grants comments only; public posting stays off, and the analytics type
             // remains that of a learner.
             EXPECT_TRUE(p.canPostComments());
             EXPECT_FALSE(p.canPostPublicly());
             EXPECT_TRUE(p.isStudent());
         }},
    };
    for (const Row& row : rows) {
        // Names the row in each failure, since the checks inside the functions cannot tell which
        // row called them.
        SCOPED_TRACE(row.what);
        std::shared_ptr<UserModel> user;
        if (row.student)
            user = StudentModel::fromJson(row.reply);
        else
            user = InstructorModel::fromJson(row.reply);
        row.check(*user);
    }
}

// A required key missing (or null) makes no record: the mapper's error, which the sign-in turns
// into the service's -1005.
TEST_F(UserRecordsTest, ARecordWithoutARequiredKeyIsNoRecord) {
    // One number, one text and one flag are tried, each both absent and null, so the rule does not
    // depend on the type of the key.
    for (const char* key : {"is_adult", "grade", "id"}) {
        EXPECT_THROW(StudentModel::fromJson(with(learner(), key, QJsonValue::Undefined)), Error) << key;
        EXPECT_THROW(StudentModel::fromJson(with(learner(), key, QJsonValue::Null)), Error) << key;
    }
    EXPECT_THROW(InstructorModel::fromJson(with(teacher(), "screen_name", QJsonValue::Undefined)), Error);
    // A reply that is an array instead of an object is refused in the same way.
    EXPECT_THROW(StudentModel::fromJson(QJsonArray{}), Error);
    try {
        // The loop above has already shown that this reply throws, so here only the error's domain
        // is of interest.
        StudentModel::fromJson(with(learner(), "grade", QJsonValue::Undefined));
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), JsonMapper::errorDomain);
    }
}

// Below API version 2.0.0 every account may be deleted; from it on the record's own flag decides,
// except for a Clever teacher, whose district decides.
TEST_F(UserRecordsTest, DeletionFollowsTheApiVersionAndTheRecord) {
    // Both records are made before the version changes. The same student then answers true and
    // afterwards false, so the answer is worked out on each call and not fixed when the reply is
    // read.
    const auto student = StudentModel::fromJson(with(learner(), "can_delete_account", false));
    const auto deletable = StudentModel::fromJson(with(learner(), "can_delete_account", true));
    apiAtLeastRequired = false;
    EXPECT_TRUE(student->canDeleteProfile());
    apiAtLeastRequired = true;
    EXPECT_FALSE(student->canDeleteProfile());
    EXPECT_TRUE(deletable->canDeleteProfile());
    EXPECT_EQ(student->deleteProfileString(),
              "This will permanently delete your account, user settings, and any content you've created or worked on."
              "\n\nAre you sure you want to delete your account?");
}

// The cached file holds the reply's keys and reads back as the same user; a learner's file wins
// over a teacher's, and a file that is no record reads as none.
TEST_F(UserRecordsTest, TheCachedFileReadsBackTheRecord) {
    QTemporaryDir folder;
    const CachedUserFile file(folder.filePath("user"));
    // Nothing has been written yet, and a missing file reads as no user.
    EXPECT_EQ(file.read(), nullptr);
    // The second argument says whether the user is a student and so selects the file. It must
    // agree with the record, because the kind of user read back is tested below.
    file.write(*InstructorModel::fromJson(with(teacher(), "groups", QJsonArray{"Guardian"})), false);
    std::shared_ptr<UserModel> read = file.read();
    ASSERT_TRUE(std::dynamic_pointer_cast<InstructorModel>(read));
    EXPECT_TRUE(read->isParent());
    // The file holds personal details, so neither the group nor other accounts on the machine may
    // read it.
    EXPECT_FALSE(QFile(file.pathForCachedUser(false)).permissions().testAnyFlags(QFileDevice::ReadOther | QFileDevice::ReadGroup));

    // The test does not delete the teacher's file first, so the read must return the learner after
    // both have been written.
    file.write(*StudentModel::fromJson(learner()), true);
    read = file.read();
    ASSERT_TRUE(std::dynamic_pointer_cast<StudentModel>(read));
    EXPECT_EQ(read->identifier(), QString("7"));
    EXPECT_EQ(read->studentClass(), QString("Robotics 5"));

    QFile broken(file.pathForCachedUser(true));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Valid JSON, but without required keys such as the grade. The read then gives no user at all
    // and does not fall back on the teacher written earlier.
    broken.write(R"({"id": 7})");
    broken.close();
    EXPECT_EQ(file.read(), nullptr);
}

TEST_F(UserRecordsTest, ARefreshReplyNeedsAKeyAndAReadableDate) {
    const auto good = TokenRefreshResponse::fromJson(QJsonObject{{"key", "k2"}, {"expiration_date", "2030-01-02 03:04:05"}});
    ASSERT_TRUE(good);
    EXPECT_EQ(good->key(), "k2");
    // The text names no time zone and is read as UTC; taking it as local time would shift the
    // expiry by the device's offset.
    EXPECT_EQ(good->expirationDate(), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
    // In turn: no key, an unreadable date, no date, and an array in place of an object. Each gives
    // an empty result rather than an error.
    for (const QJsonValue& reply : {QJsonValue(QJsonObject{{"expiration_date", "2030-01-02 03:04:05"}}),
                                    QJsonValue(QJsonObject{{"key", "k2"}, {"expiration_date", "soon"}}),
                                    QJsonValue(QJsonObject{{"key", "k2"}}), QJsonValue(QJsonArray{})})
        EXPECT_FALSE(TokenRefreshResponse::fromJson(reply));
}

// The entry's date is written and read in the service's form; a text of another form (which a
// looser reading of date and time apart would take) reads as no credentials.
TEST_F(UserRecordsTest, CredentialsKeepTheirExpiryInTheServicesDateForm) {
    const UserCredentials kept{"t", QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc()), "User_Student"};
    // Checks the stored text itself, because a round trip alone would also pass if writing and
    // reading shared a different form.
    EXPECT_TRUE(kept.toJson().contains(R"("expiryDate":"2030-01-02 03:04:05")"));
    EXPECT_EQ(UserCredentials::fromJson(kept.toJson()), kept);
    // Missing leading zeros, a T between date and time, a day that does not exist (30 February)
    // and a plain word are all refused.
    for (const char* expiry : {"2030-1-2 3:4:5", "2030-01-02T03:04:05", "2030-02-30 03:04:05", "soon"}) {
        // Everything but the expiry is valid, so the date alone can cause the refusal.
        const QString text = QStringLiteral(R"({"authToken":"t","accountType":"User_Student","expiryDate":"%1"})").arg(expiry);
        EXPECT_EQ(UserCredentials::fromJson(text), std::nullopt) << expiry;
    }
}

}  // namespace
