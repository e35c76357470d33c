/*
 * Drives the school's account endpoints through the fixture's request helpers and checks the HTTP
 * status together with the error code in the answer's body. Sign-in yields a token, which later
 * requests pass as their last argument, so most tests first obtain one and then change the
 * account, the clock or the stored state to see whether it still holds. A few steps skip HTTP and
 * act on the school object directly, such as activating or disabling an account.
 */
#include "tests/app/tools/school/SchoolFixture.h"

#include <QFile>

namespace kuldar::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SchoolAccountsTest : public SchoolFixture {};

TEST_F(SchoolAccountsTest, SeededAccountsSignInWithTheirKindAndWrongOnesAreRefused) {
    struct Case {
        QString name, password;
        int status, code;
        QString kind;
    };
    // The code of -1 in the successful rows is never compared, since the loop looks at codes only
    // when the status isn't 200. "ANA" shows that letter case in the name doesn't matter. A wrong
    // password, an unknown name and an empty form all answer 31, so the reply doesn't reveal which
    // names exist.
    const Case cases[] = {
        {"teacher", "teach-robots", 200, -1, "instructor"},
        {"parent@home.example", "parent-robots", 200, -1, "instructor"},
        {"ANA", "ana-robots", 200, -1, "student"},
        {"teacher", "teach-robot", 400, 31, {}},
        {"nobody", "teach-robots", 400, 31, {}},
        {"", "", 400, 31, {}},
    };
    for (const Case& c : cases) {
        const SchoolAnswer answer = sendJson("POST", "/api/v1/login/", {{"email", c.name}, {"password", c.password}});
        EXPECT_EQ(answer.status, c.status) << c.name.toStdString();
        if (c.status == 200) {
            EXPECT_EQ(answer.object().value("kind").toString(), c.kind);
            EXPECT_FALSE(answer.object().value("token").toString().isEmpty());
        } else {
            EXPECT_EQ(answer.errorCode(), c.code) << c.name.toStdString();
        }
    }
}

// Wrong attempts one to four answer 31 and the fifth answers 147. The good sign-in then clears the
// count: the next wrong attempt is back to 31, where a count that had been kept would answer 147
// again.
TEST_F(SchoolAccountsTest, RepeatedWrongPasswordsLockTheAccountUntilAGoodOne) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "ben"}, {"password", "x"}}).errorCode(), 31);
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "ben"}, {"password", "x"}}).errorCode(), 147);
    EXPECT_FALSE(ben().isEmpty());
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "ben"}, {"password", "x"}}).errorCode(), 31);
}

TEST_F(SchoolAccountsTest, PasswordsAreStoredOnlyAsDerivedKeys) {
    // The school is released before its database file is read as raw bytes, and open() must run
    // before the next request. The teacher's sign-in afterwards shows that what was stored is
    // still enough to check a password.
    school.reset();
    QFile state(folder.filePath("school.sqlite"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray bytes = state.readAll();
    EXPECT_FALSE(bytes.contains("teach-robots"));
    EXPECT_FALSE(bytes.contains("ana-robots"));
    state.close();
    open();
    EXPECT_FALSE(teacher().isEmpty());
}

TEST_F(SchoolAccountsTest, ProfilesAnswerTheirOwnTokensOnlyAndTokensExpire) {
    const QString learner = ana();
    const SchoolAnswer own = send("GET", "/api/v1/students/me/", {}, learner);
    ASSERT_EQ(own.status, 200);
    EXPECT_EQ(own.object().value("id").toString(), "s-1");
    EXPECT_EQ(own.object().value("class_name").toString(), "Robotics 5B");
    // The default of true makes a missing field fail the check instead of passing as "not an
    // adult".
    EXPECT_FALSE(own.object().value("is_adult").toBool(true));
    // A valid token of the wrong kind is 403, while no token or an unknown one is 401.
    EXPECT_EQ(send("GET", "/api/v1/instructors/me/", {}, learner).status, 403);
    EXPECT_EQ(send("GET", "/api/v1/students/me/").status, 401);
    EXPECT_EQ(send("GET", "/api/v1/students/me/", {}, "made-up").status, 401);

    const SchoolAnswer refreshed = send("POST", "/api/v1/token/", {}, learner);
    ASSERT_EQ(refreshed.status, 200);
    const QString key = refreshed.object().value("key").toString();
    EXPECT_NE(key, learner);
    EXPECT_TRUE(QDateTime::fromString(refreshed.object().value("expiration_date").toString(), "yyyy-MM-dd HH:mm:ss").isValid());

    // The refreshed key was issued at the real time, so moving the school's clock two days ahead
    // puts it past its expiry without waiting. The 401 therefore comes from age, not from an
    // unknown key.
    school->setClock([] { return QDateTime::currentDateTimeUtc().addDays(2); });
    const SchoolAnswer expired = send("GET", "/api/v1/students/me/", {}, key);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.errorCode(), 401);
}

TEST_F(SchoolAccountsTest, SignUpChecksItsFormAndTheNewAccountWaitsForActivation) {
    const QJsonObject good{{"email", "new@school.example"}, {"screen_name", "newteacher"}, {"password", "long-enough"},
                           {"first_name", "Nia"}, {"last_name", "Vos"}, {"toc", true}, {"privacy_policy", true}};
    struct Case {
        const char* key;
        QJsonValue value;
        int code;
    };
    const Case problems[] = {
        {"email", "teacher@school.example", 33},
        {"screen_name", "teacher", 45},
        {"screen_name", "", 400},
        {"password", "short", 400},
        {"email", "not-an-address", 400},
        {"toc", false, 400},
    };
    // Each case replaces a single field of the valid form, so the code returned can only come from
    // that field. Names or addresses already in use have their own codes, 45 and 33; malformed or
    // unaccepted values share 400.
    for (const Case& c : problems) {
        QJsonObject form = good;
        form.insert(c.key, c.value);
        const SchoolAnswer answer = sendJson("POST", "/api/v1/registration/", form);
        EXPECT_EQ(answer.status, 400) << c.key;
        EXPECT_EQ(answer.errorCode(), c.code) << c.key;
    }
    // The same screen name was sent in several refused forms above, so a 201 here also shows that
    // none of them left an account behind.
    ASSERT_EQ(sendJson("POST", "/api/v1/registration/", good).status, 201);
    // The password is right, yet the answer is 63 and not 31: an account waiting for activation is
    // told apart from a failed sign-in.
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "newteacher"}, {"password", "long-enough"}}).errorCode(), 63);
    EXPECT_EQ(send("POST", "/school/activate/newteacher/").status, 200);
    EXPECT_FALSE(signIn("new@school.example", "long-enough").isEmpty());
}

TEST_F(SchoolAccountsTest, AYoungLearnerNeedsAParentAndWaitsForTheirActivation) {
    const QJsonObject young{{"birthdate", "2018-03-04"}, {"first_name", "Lu"}, {"screen_name", "lu"}, {"password", "long-enough"}};
    // Without a guardian's address the form is refused with 162. With one it is accepted, but
    // sign-in answers 159 until activation, a different code from the 63 an instructor's waiting
    // account gets.
    EXPECT_EQ(sendJson("POST", "/api/v1/registration/student/vpc/", young).errorCode(), 162);
    QJsonObject withParent = young;
    withParent.insert("email_guardian", "mum@home.example");
    ASSERT_EQ(sendJson("POST", "/api/v1/registration/student/vpc/", withParent).status, 201);
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "lu"}, {"password", "long-enough"}}).errorCode(), 159);
    ASSERT_TRUE(school->activateAccount("lu"));
    EXPECT_FALSE(signIn("lu", "long-enough").isEmpty());

    EXPECT_TRUE(send("GET", "/api/v1/registration/age/?birthdate=2018-03-04").object().value("is_child_young").toBool());
    // The defaults differ on purpose: false in the check above and true here, so a missing field
    // fails both.
    EXPECT_FALSE(send("GET", "/api/v1/registration/age/?birthdate=1990-03-04").object().value("is_child_young").toBool(true));
    EXPECT_EQ(send("GET", "/api/v1/registration/age/?birthdate=yesterday").status, 400);
}

TEST_F(SchoolAccountsTest, ClassCodeLearnersPickTheirNameOrAddOne) {
    const SchoolAnswer details = send("GET", "/api/v1/rurorivad/KQ5B/");
    ASSERT_EQ(details.status, 200);
    EXPECT_EQ(details.object().value("name").toString(), "Robotics 5B");
    EXPECT_EQ(details.object().value("learners").toArray().size(), 3);
    EXPECT_EQ(send("GET", "/api/v1/rurorivad/NOPE/").errorCode(), 37);

    // No password is sent: the class code and the name are enough, and the token belongs to s-1,
    // the same learner that ana() signs in as.
    const SchoolAnswer signedIn = sendJson("POST", "/api/v1/rurorivad/KQ5B/login/", {{"first_name", "Ana"}, {"last_name", "K"}, {"class_code", "KQ5B"}});
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(send("GET", "/api/v1/students/me/", {}, signedIn.object().value("token").toString()).object().value("id").toString(), "s-1");

    // The flag travels as the text "true" or "false", not as a JSON boolean. With "false" a name
    // already in the class is refused with 45; with "true" the learner is added under a numbered
    // name, here "Ana2". The list then grows from 3 to 4, so the refused attempt added nobody.
    const QJsonObject same{{"first_name", "Ana"}, {"last_name", "K"}, {"class_code", "KQ5B"}, {"is_collision", "false"}};
    EXPECT_EQ(sendJson("POST", "/api/v1/rurorivad/KQ5B/registration/", same).errorCode(), 45);
    QJsonObject again = same;
    again.insert("is_collision", "true");
    const SchoolAnswer added = sendJson("POST", "/api/v1/rurorivad/KQ5B/registration/", again);
    ASSERT_EQ(added.status, 201);
    EXPECT_EQ(added.object().value("first_name").toString(), "Ana2");
    EXPECT_EQ(send("GET", "/api/v1/rurorivad/KQ5B/").object().value("learners").toArray().size(), 4);

    // Ben is in two classes: his profile names the one he signed in through.
    for (const char* code : {"KQCC", "KQ5B"}) {
        // The body carries no class_code here, so the code in the path alone selects the class.
        const SchoolAnswer ben = sendJson("POST", QString("/api/v1/rurorivad/%1/login/").arg(code), {{"first_name", "Ben"}, {"last_name", "L"}});
        ASSERT_EQ(ben.status, 200) << code;
        const QJsonObject profile = send("GET", "/api/v1/students/me/", {}, ben.object().value("token").toString()).object();
        EXPECT_EQ(profile.value("class_name").toString(), QString(code) == "KQCC" ? "Coding Club" : "Robotics 5B");
    }
}

TEST_F(SchoolAccountsTest, ADisabledAccountIsRefusedAtSignInAndWithTheTokenItHeld) {
    // The token is taken before the account is disabled, to show that the block reaches sessions
    // already open. It answers 403 with code 32, unlike the 401 of an unknown or expired token.
    const QString learner = ben();
    ASSERT_TRUE(school->disableAccount("ben"));
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "ben"}, {"password", "ben-robots"}}).errorCode(), 32);
    const SchoolAnswer refused = send("GET", "/api/v1/students/me/", {}, learner);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.errorCode(), 32);
}

TEST_F(SchoolAccountsTest, DeletionNeedsTheAccountsPermissionAndRemovesItsSignIn) {
    const QString learner = ana();
    // The learner's token is valid, so the refusal is 403 for lack of permission, not 401.
    EXPECT_EQ(send("DELETE", "/api/v2/user", {}, learner).status, 403);  // a class's learner cannot
    const QString parent = signIn("parent", "parent-robots");
    EXPECT_EQ(sendJson("POST", "/api/v2/users/password", {{"password", "wrong"}}, parent).errorCode(), 31);
    EXPECT_EQ(sendJson("POST", "/api/v2/users/password", {{"password", "parent-robots"}}, parent).status, 200);
    EXPECT_EQ(send("DELETE", "/api/v2/user", {}, parent).status, 204);
    // Once the account is gone its token counts as unknown (401), and its once correct password
    // answers 31, just as a name that never existed does.
    EXPECT_EQ(send("GET", "/api/v1/instructors/me/", {}, parent).status, 401);
    EXPECT_EQ(sendJson("POST", "/api/v1/login/", {{"email", "parent"}, {"password", "parent-robots"}}).errorCode(), 31);
}

}  // namespace
}  // namespace kuldar::test
