// The account requests that sign nobody in, against the fake content service's registration
// routes: the sign-up bodies byte for byte, the parent's names by the service's API version, the
// service's refusals, the terms after an OAuth sign-in, the parent's permission, the activation
// e-mail, the sign-up defaults, the age and password checks and the deletion.
#include "app/foundation/config/CloudConfigModel.h"
#include "tests/app/account/AccountFixture.h"
#include "tests/support/MessageCapture.h"

#include <QJsonDocument>

#include <functional>

namespace kuldar::test {
namespace {

// The day, 30, cannot be read as a month, so a body that swapped month and day would not match the
// expected "2012-12-30".
const QDate birthdate(2012, 12, 30);

// GoogleTest builds a new fixture for each test, so requests, scripts and the signed-in user never
// pass from one test to the next. Within one test they do, which is why the loops below clear them
// or count from a baseline.
class AccountRegistrationTest : public AccountFixture {
protected:
    // Replaces the whole configuration rather than editing it. With nullopt the platform part
    // stays unset, so a version set by an earlier loop pass does not linger.
    void useApiVersion(const std::optional<QString>& version) {
        CloudConfigModel document;
        if (version) document.platform = PlatformModel{*version};
        config->setCloudConfigModel(document);
    }
};

// Each row makes one sign-up call, and the test compares the raw bytes sent. QJsonObject keeps its
// keys sorted, so the order in which a row lists them does not matter, but a missing key, an extra
// key or a value of another type does.
TEST_F(AccountRegistrationTest, EachSignUpFormSendsItsOwnBody) {
    struct Row {
        const char* name;
        // Held as a function so that the request leaves only when the loop calls it, after the
        // previous row's requests are cleared.
        std::function<QFuture<QJsonValue>()> send;
        QString path;
        QJsonObject body;
    };
    // An argument that was not given. The rows pin two results for it: an empty string, as for
    // last_name in the teacher row, or no entry at all, as in the teacher OAuth row, whose body
    // holds no empty string.
    const std::optional<QString> none;
    // Learner forms go to the student route; teacher and parent forms share the other one, where
    // guardian set to true marks a parent. The OAuth rows carry oauth_channel and oauth_token in
    // place of a password, and none of them sends toc or privacy_policy. The parent row passes Pat
    // and Lee yet expects neither name, because those depend on the API version that the next test
    // varies.
    const std::vector<Row> rows = {
        {"learner with approval", [&] { return accounts.learnerSubmitSignUpWithApprovalWithFirstName("Kim", birthdate, "kim12", "s3cret-pass", "mum@home.test"); },
         "/api/v1/registration/student/vpc/",
         {{"birthdate", "2012-12-30"}, {"email_guardian", "mum@home.test"}, {"first_name", "Kim"}, {"password", "s3cret-pass"}, {"screen_name", "kim12"}}},
        {"learner with approval, nothing given", [&] { return accounts.learnerSubmitSignUpWithApprovalWithFirstName(none, birthdate, none, none, none); },
         "/api/v1/registration/student/vpc/",
         {{"birthdate", "2012-12-30"}, {"email_guardian", ""}, {"first_name", ""}, {"password", ""}, {"screen_name", ""}}},
        {"learner with approval, OAuth", [&] { return accounts.learnerSubmitSignUpWithApprovalWithService("google", "g-token", "Kim", birthdate, none, none, "mum@home.test"); },
         "/api/v1/registration/student/vpc/",
         {{"birthdate", "2012-12-30"}, {"email", ""}, {"email_guardian", "mum@home.test"}, {"first_name", "Kim"}, {"oauth_channel", "google"}, {"oauth_token", "g-token"}}},
        {"learner 13 and over", [&] { return accounts.learnerSignUpWithFirstName("Lee", birthdate, "lee", "pa55word", "lee@mail.test", true, true, false); },
         "/api/v1/registration/student/vpc/",
         {{"birthdate", "2012-12-30"}, {"email", "lee@mail.test"}, {"first_name", "Lee"}, {"password", "pa55word"}, {"screen_name", "lee"},
          {"send_digest_emails", true}, {"toc", true}, {"privacy_policy", false}}},
        {"learner 13 and over, OAuth", [&] { return accounts.learnerSignUpWithService("apple", "a-token", none, birthdate, "Lee L", "lee@mail.test", false); },
         "/api/v1/registration/student/vpc/",
         {{"birthdate", "2012-12-30"}, {"email", "lee@mail.test"}, {"first_name", ""}, {"oauth_channel", "apple"}, {"oauth_token", "a-token"},
          {"send_digest_emails", false}, {"screen_name", "Lee L"}}},
        {"teacher", [&] { return accounts.educatorSignUpWithFirstName("Ruth", none, "ruth", "chalk-dust", "ruth@school.test", false, "R. T.", "Hill School", true, true, true); },
         "/api/v1/registration/",
         {{"email", "ruth@school.test"}, {"first_name", "Ruth"}, {"last_name", ""}, {"password", "chalk-dust"}, {"screen_name", "ruth"},
          {"send_digest_emails", false}, {"school", "Hill School"}, {"signature", "R. T."}, {"toc", true}, {"privacy_policy", true}, {"quev_consent", true}}},
        {"teacher, OAuth", [&] { return accounts.educatorSignUpWithService("google", "g-token", "Ruth", "Tan", none, "ruth@school.test", true); },
         "/api/v1/registration/",
         {{"email", "ruth@school.test"}, {"first_name", "Ruth"}, {"last_name", "Tan"}, {"oauth_channel", "google"}, {"oauth_token", "g-token"},
          {"send_digest_emails", true}}},
        {"parent", [&] { return accounts.parentSignUpWithFirstName("Pat", "Lee", "patl", "home-pass", "pat@home.test", true, "P. L.", true, true, false); },
         "/api/v1/registration/",
         {{"email", "pat@home.test"}, {"guardian", true}, {"password", "home-pass"}, {"screen_name", "patl"}, {"send_digest_emails", true},
          {"signature", "P. L."}, {"toc", true}, {"privacy_policy", true}, {"quev_consent", false}}},
        {"parent, OAuth", [&] { return accounts.parentSignUpWithService("google", "g-token", "Pat", "pat@home.test", false); },
         "/api/v1/registration/",
         {{"email", "pat@home.test"}, {"guardian", true}, {"oauth_channel", "google"}, {"oauth_token", "g-token"}, {"send_digest_emails", false},
          {"screen_name", "Pat"}}},
    };
    for (const Row& row : rows) {
        service.clearRequests();
        EXPECT_EQ(valueOf(row.send()), QJsonValue(QJsonObject{{"id", 99}})) << row.name;
        // Stops the test if nothing was sent, since the next check takes the last recorded request
        // and needs one to exist.
        ASSERT_EQ(sent(), QStringList{"POST " + row.path}) << row.name;
        EXPECT_EQ(service.requests().last().body, QJsonDocument(row.body).toJson(QJsonDocument::Compact)) << row.name;
    }
}

TEST_F(AccountRegistrationTest, AParentsNamesGoOnlyToAServiceOfVersionTwoOrLater) {
    // Having no version counts as an old service. 1.9.9 sits just below the boundary and 2.0.0
    // exactly on it, so the limit is inclusive.
    const std::vector<std::pair<std::optional<QString>, bool>> versions = {
        {std::nullopt, false}, {QStringLiteral("1.9.9"), false}, {QStringLiteral("2.0.0"), true}, {QStringLiteral("2.10.0"), true}};
    for (const auto& [version, named] : versions) {
        useApiVersion(version);
        valueOf(accounts.parentSignUpWithFirstName("Pat", std::nullopt, "patl", "home-pass", "pat@home.test", true, "P. L.", true, true, true));
        const QJsonObject body = QJsonDocument::fromJson(service.requests().last().body).object();
        EXPECT_EQ(body.contains("first_name"), named) << version.value_or("none").toStdString();
        // Reading a key that is absent gives Undefined, which differs from an empty string. So
        // from 2.0.0 on, a last name that was not given must still be sent as "", while for 1.9.9
        // the key must be missing.
        EXPECT_EQ(body.value("last_name"), named ? QJsonValue("") : QJsonValue(QJsonValue::Undefined)) << version.value_or("none").toStdString();
    }
}

TEST_F(AccountRegistrationTest, TheServicesRefusalsComeUnchangedAndNoPasswordIsLogged) {
    // Capturing has to begin before the first request. Both passwords below start with
    // "hidden-pass", so the single count at the end covers both calls.
    MessageCapture log;
    // The first call reuses the e-mail of a seeded account and the second a different e-mail with
    // the name ada; the differing codes, 33 and 45, show that the service's own code reaches the
    // caller.
    const std::optional<Error> taken =
        failureOf(accounts.learnerSignUpWithFirstName("Ada", birthdate, "new-name", "hidden-pass-1", FakeAccounts::learnerEmail, true, true, true));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->code(), 33);
    const std::optional<Error> name =
        failureOf(accounts.educatorSignUpWithFirstName("Ada", "L", "ada", "hidden-pass-2", "ada2@school.test", true, "A", "S", true, true, true));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->code(), 45);
    EXPECT_EQ(log.count("hidden-pass"), 0) << log.messages().join("\n").toStdString();
}

TEST_F(AccountRegistrationTest, ThePermissionActivationAndAgeRequestsAskWhatTheyShould) {
    signInAs(FakeAccounts::learnerEmail);
    // Drops the sign-in's own requests, so that the exact list and the indexes 2 and 3 below count
    // from the first permission request.
    service.clearRequests();
    EXPECT_EQ(valueOf(accounts.requestParentPublishingPermission()).toObject().value("group"), "Public creators");
    EXPECT_EQ(valueOf(accounts.requestParentCommentPermission()).toObject().value("group"), "Post comments");
    valueOf(accounts.resendActivationEmail("kim@mail.test", true));
    valueOf(accounts.resendActivationEmail(std::nullopt, false));
    EXPECT_EQ(sent(), (QStringList{"GET /api/v1/vpc/request-parent-permission/?group=Public%20creators",
                                   "GET /api/v1/vpc/request-parent-permission/?group=Post%20comments", "POST /api/v1/resend_activation/",
                                   "POST /api/v1/resend_activation/"}));
    // The flag picks the key: true sends the value as email, false as username. A missing value
    // goes out as an empty string, not as an absent key.
    EXPECT_EQ(service.requests()[2].body, R"({"email":"kim@mail.test"})");
    EXPECT_EQ(service.requests()[3].body, R"({"username":""})");

    EXPECT_EQ(valueOf(accounts.checkAgeOfContent(QDate(2015, 6, 1))), std::optional<bool>(true));
    EXPECT_EQ(valueOf(accounts.checkAgeOfContent(QDate(2000, 1, 1))), std::optional<bool>(false));
    EXPECT_EQ(service.requests().last().query.toString(), "birthdate=2000-01-01");
    // A default QDate is null and invalid. The check then fails with code 2000 instead of giving
    // an answer.
    const std::optional<Error> unreadable = failureOf(accounts.checkAgeOfContent(QDate()));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->code(), 2000);
    // A readable reply without the expected field is neither a failure nor a false: the result is
    // empty, so callers have three outcomes to handle.
    service.script("GET", "/api/v1/registration/age/", FakeReply::json(QJsonObject{}));
    EXPECT_EQ(valueOf(accounts.checkAgeOfContent(birthdate)), std::nullopt);
}

TEST_F(AccountRegistrationTest, TheNewsletterDefaultIsAskedOnceAndAFailureMakesItNo) {
    const QString fields = "/api/v1/registration/fields/";
    struct Row {
        const char* name;
        // Left empty, the fake service's usual route answers; otherwise this reply is scripted
        // over it.
        std::optional<FakeReply> reply;
        std::optional<bool> value;
        int requestsOnSecondCall;
    };
    // A failure is stored as false and counts as an answer, so the second call sends nothing. A
    // reply lacking the field stores nothing, so the value stays empty and the second call asks
    // again.
    const std::vector<Row> rows = {
        {"answered", std::nullopt, true, 0},
        {"failed", FakeReply::serviceError(500, 7, "Broken"), false, 0},
        {"no such field", FakeReply::json(QJsonObject{{"other", 1}}), std::nullopt, 1},
    };
    for (const Row& row : rows) {
        // The answer is remembered inside the manager, so each row needs a new one; a shared
        // manager would skip the request after the first row.
        AccountManager fresh(defaults);
        fresh.setRequests(requests.get());
        service.clearScripts();
        fakeAccounts.reroute();
        if (row.reply) service.script("GET", fields, *row.reply);
        // The caller sees success even in the row where the service replies with a 500; the
        // failure shows only in the stored value.
        EXPECT_FALSE(failureOf(fresh.getAutoCheckNewsletterSettings())) << row.name;
        EXPECT_EQ(fresh.shouldAutoCheckNewsletter(), row.value) << row.name;
        // Requests are not cleared between rows, so the second call is measured as a difference
        // from this count.
        const int before = service.count("GET", fields);
        EXPECT_FALSE(failureOf(fresh.getAutoCheckNewsletterSettings())) << row.name;
        EXPECT_EQ(service.count("GET", fields) - before, row.requestsOnSecondCall) << row.name;
    }
}

TEST_F(AccountRegistrationTest, AcceptingTheTermsAfterAnOAuthSignInThenTheProfile) {
    // With no sign-in waiting for the terms, the call must fail locally, before any request is
    // made.
    const std::optional<Error> nobodyWaits = failureOf(accounts.registerAcceptTerms(true, true));
    ASSERT_TRUE(nobodyWaits);
    EXPECT_TRUE(service.requests().isEmpty());

    valueOf(accounts.loginWithOAuthParams({{"channel", "google"}, {"token", FakeAccounts::oauthNewTeacherToken}}));
    // The sign-in stops here, holding the profile path. Accepting the terms posts to that same
    // path and then reads the profile from it.
    ASSERT_EQ(accounts.acceptTermsLoginURL(), "instructors/me/");
    service.route("POST", "/api/v1/instructors/me/", [](const RecordedRequest&) { return FakeReply::json(QJsonObject{{"accepted", true}}); });
    service.clearRequests();
    // The two arguments differ so that swapping them would show in the body.
    EXPECT_TRUE(valueOf(accounts.registerAcceptTerms(true, false)));
    // A lower bound rather than an exact number, since other requests may follow the sign-in. What
    // is fixed is that the acceptance comes first and that the profile is fetched too.
    ASSERT_GE(service.requests().size(), 2);
    EXPECT_EQ(sent().first(), "POST /api/v1/instructors/me/");
    EXPECT_EQ(service.requests().first().body, R"({"accept_terms":true,"send_digest_emails":false})");
    EXPECT_TRUE(sent().contains("GET /api/v1/instructors/me/"));
    EXPECT_TRUE(accounts.isLoggedIn());
}

TEST_F(AccountRegistrationTest, ThePasswordCheckAndTheDeletionGoToTheSecondRoot) {
    signInAs(FakeAccounts::learnerEmail);
    // Lets the work started by the sign-in finish first; a late request of its own could otherwise
    // appear among those checked below.
    settleBackground();
    service.clearRequests();
    EXPECT_EQ(valueOf(accounts.verifyPassword("ada-password")), QJsonValue(QJsonObject{{"valid", true}}));
    const std::optional<Error> wrong = failureOf(accounts.verifyPassword("guess"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->code(), 31);
    EXPECT_EQ(service.requests().first().body, R"({"password":"ada-password"})");

    // Signing in has already moved this counter, so both deletions are compared with its value
    // here.
    const int changes = loginChanges;
    // A refused deletion must leave the user signed in and report nothing, neither a deletion nor
    // a login change.
    service.script("DELETE", "/api/v2/user", FakeReply::serviceError(500, 7, "Broken"));
    ASSERT_TRUE(failureOf(accounts.deleteAccount()));
    EXPECT_TRUE(accounts.isLoggedIn());
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(loginChanges, changes);

    // Without removing the scripted failure the second deletion could meet it again.
    service.clearScripts();
    fakeAccounts.reroute();
    service.clearRequests();
    EXPECT_FALSE(failureOf(accounts.deleteAccount()));
    EXPECT_EQ(sent(), QStringList{"DELETE /api/v2/user"});
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_FALSE(accounts.credentials());
    EXPECT_EQ(deletions, 1);
    // A successful deletion signs the user out but is announced only as a deletion, so code that
    // listens for login changes alone does not hear of it.
    EXPECT_EQ(loginChanges, changes);
}

}  // namespace
}  // namespace kuldar::test
