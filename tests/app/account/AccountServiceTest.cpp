#include "app/account/CachedUserFile.h"
#include "app/account/StudentModel.h"
#include "tests/app/account/AccountFixture.h"

#include "app/account/CleverUserModel.h"

#include <QJsonArray>

using namespace kuldar;
using namespace kuldar::test;

namespace {

using AccountServiceTest = AccountFixture;

// Each seeded account signs in by password: its profile route, its record, its credentials and
// the cached file; the refresh lands in the store and becomes the client's token; a second
// sign-in of the same user is no change.
TEST_F(AccountServiceTest, APasswordSignInFetchesTheProfileAndKeepsTheUser) {
    struct Row {
        QString email;
        QString profilePath;
        QString accountType;
        QString identifier;
        bool parent;
    };
    const Row rows[] = {
        {FakeAccounts::learnerEmail, "/api/v1/students/me/", AccountManager::studentAccountType, "7", false},
        {FakeAccounts::teacherEmail, "/api/v1/instructors/me/", AccountManager::instructorAccountType, "11", false},
        {FakeAccounts::parentEmail, "/api/v1/instructors/me/", AccountManager::instructorAccountType, "12", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.email.toStdString());
        service.clearRequests();
        loginChanges = 0;
        EXPECT_TRUE(signInAs(row.email));
        EXPECT_EQ(service.count("POST", "/api/v1/login/"), 1);
        EXPECT_EQ(service.count("GET", row.profilePath), 1);
        EXPECT_EQ(service.count("GET", "/config.json"), 1);
        ASSERT_TRUE(user());
        EXPECT_EQ(user()->identifier(), row.identifier);
        EXPECT_EQ(user()->isParent(), row.parent);
        EXPECT_EQ(accounts.credentials()->accountType, row.accountType);
        EXPECT_EQ(loginChanges, 1);
        EXPECT_TRUE(QFile::exists(accounts.pathForCachedUser()));

        settleBackground();
        ASSERT_TRUE(accounts.credentials()->expiryDate);
        EXPECT_TRUE(accounts.credentials()->authToken.startsWith("refreshed-"));
        EXPECT_EQ(storedEntry(), accounts.credentials()->toJson());
        valueOf(server->getPath("remixes/"));
        EXPECT_EQ(lastToken(), "Token " + accounts.credentials()->authToken.toUtf8());

        EXPECT_FALSE(signInAs(row.email)) << "the same user again";
        accounts.logout();
    }
}

// A learner signed in with a password has their class's name at once, as the next launch has it.
TEST_F(AccountServiceTest, ALearnersPasswordSignInGivesTheClassName) {
    EXPECT_TRUE(signInAs(FakeAccounts::learnerEmail));
    EXPECT_EQ(accounts.currentClassName(), QString("Robotics 5"));
}

// A learner's record left on the device (a session that never ended) never stands in for the
// next user: a teacher's sign-in replaces it, and any sign-out removes the records of both kinds.
TEST_F(AccountServiceTest, ALearnersCachedRecordNeverStandsInForTheNextUser) {
    const CachedUserFile files(folder.filePath("user"));
    const std::shared_ptr<UserModel> learner = StudentModel::fromJson(QJsonObject{
        {"id", 7}, {"name", "Ada Lovelace"}, {"username", "ada"}, {"image_url", "https://pictures.test/ada.png"}, {"grade", "5"}, {"first_name", "Ada"}, {"last_name", "Lovelace"},
        {"is_adult", false}, {"class_id", 42}, {"class_name", "Robotics 5"}, {"groups", QJsonArray{}}});
    files.write(*learner, true);
    EXPECT_TRUE(signInAs(FakeAccounts::teacherEmail));
    settleBackground();
    AccountManager later(defaults, credentialStore, folder.filePath("user"));
    ASSERT_TRUE(later.currentUser());
    EXPECT_FALSE(later.currentUser()->isStudent());
    EXPECT_EQ(later.currentUser()->identifier(), QString("11"));

    files.write(*learner, true);
    accounts.logout();
    EXPECT_FALSE(QFile::exists(files.pathForCachedUser(true)));
    EXPECT_FALSE(QFile::exists(files.pathForCachedUser(false)));
}

// A teacher's classes come in three pages; the active ones are kept, in page order.
TEST_F(AccountServiceTest, ATeachersClassListKeepsTheActiveClassesOfEveryPage) {
    signInAs(FakeAccounts::teacherEmail);
    auto teacher = dynamic_cast<const InstructorModel*>(accounts.currentUser());
    spinUntil([&] {
        queue.runUntilIdle();
        return teacher && teacher->classList() && !teacher->classList()->next();
    });
    EXPECT_EQ(service.count("GET", "/api/v1/classes/"), 3);
    ASSERT_TRUE(teacher && teacher->classList());
    QStringList names;
    for (const auto& entry : teacher->classList()->results()) names << entry->identifier().value_or("?") + " " + entry->name();
    EXPECT_EQ(names, (QStringList{"10 Class 1", "20 Class 2", "30 Class 3"}));
    EXPECT_FALSE(teacher->classList()->next());
    // Written before the list came, the cached teacher never holds it.
    QFile cached(accounts.pathForCachedUser());
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QJsonDocument::fromJson(cached.readAll()).object().contains("classList"));
    // A later load (the Classes section's refresh) starts at the first page again and replaces
    // the list: no class twice.
    ASSERT_FALSE(failureOf(accounts.getClassList()));
    EXPECT_EQ(service.count("GET", "/api/v1/classes/"), 6);
    names.clear();
    for (const auto& entry : teacher->classList()->results()) names << entry->identifier().value_or("?") + " " + entry->name();
    EXPECT_EQ(names, (QStringList{"10 Class 1", "20 Class 2", "30 Class 3"}));
}

// What a failed password sign-in leaves: the error, and nobody signed in, said once.
TEST_F(AccountServiceTest, AFailedPasswordSignInSignsOutAndRejects) {
    struct Row {
        const char* what;
        std::function<void()> script;
        int code;
    };
    const Row rows[] = {
        {"wrong password", [] {}, 31},
        {"no token", [this] { service.script("POST", "/api/v1/login/", FakeReply::json(QJsonObject{{"kind", "student"}})); }, 0},
        {"a profile that is no record",
         [this] { service.script("GET", "/api/v1/students/me/", FakeReply::json(QJsonObject{{"id", 7}})); }, -1005},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        service.clearScripts();
        fakeAccounts.reroute();
        row.script();
        accounts.loginAsGuest();
        loginChanges = 0;
        const std::optional<Error> error =
            failureOf(accounts.loginWithUsername(FakeAccounts::learnerEmail, row.code == 31 ? "wrong" : "ada-password"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), ServerManager::errorDomain);
        EXPECT_EQ(error->code(), row.code);
        EXPECT_FALSE(accounts.credentials());
        EXPECT_FALSE(accounts.isLoggedIn());
        EXPECT_FALSE(accounts.isLoggedInAsGuest());
        EXPECT_FALSE(defaults.boolValue(AccountManager::guestLoginKey));
        EXPECT_EQ(loginChanges, 1);
        EXPECT_FALSE(server->isAuthorized());
    }
}

// An OAuth reply without "privacy_accepted" signs in fully; with false the sign-in waits for the
// terms, holding the token and the profile path, and fetches nothing.
TEST_F(AccountServiceTest, AnOAuthSignInWaitsForTheTermsOnlyWhenAsked) {
    const QVariant signedIn = valueOf(accounts.loginWithOAuthParams({{"channel", "google"}, {"token", FakeAccounts::oauthLearnerToken}}));
    EXPECT_EQ(signedIn, QVariant(true));
    EXPECT_TRUE(accounts.currentUser() && accounts.currentUser()->isStudent());
    accounts.logout();

    service.clearRequests();
    const QVariant waiting = valueOf(accounts.loginWithOAuthParams({{"channel", "applemacos"}, {"token", FakeAccounts::oauthNewTeacherToken}}));
    EXPECT_EQ(waiting, QVariant(QVariantMap{{"privacyAccepted", false}}));
    EXPECT_EQ(accounts.acceptTermsLoginURL(), QString("instructors/me/"));
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_EQ(service.count("GET", "/api/v1/instructors/me/"), 0);
    EXPECT_TRUE(server->isAuthorized());
    EXPECT_EQ(accounts.credentials()->accountType, AccountManager::instructorAccountType);
    accounts.logout();
    EXPECT_FALSE(accounts.acceptTermsLoginURL());

    const std::optional<Error> refused = failureOf(accounts.loginWithOAuthParams({{"channel", "google"}, {"token", "unknown"}}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), 31);
    EXPECT_FALSE(accounts.credentials());
}

TEST_F(AccountServiceTest, CleverTypesPickTheProfile) {
    const std::pair<QString, QString> rows[] = {{"teacher", "/api/v1/instructors/me/"},
                                                {"instructor", "/api/v1/instructors/me/"},
                                                {"student", "/api/v1/students/me/"},
                                                {"anything", "/api/v1/students/me/"}};
    for (const auto& [type, path] : rows) {
        SCOPED_TRACE(type.toStdString());
        service.clearRequests();
        const QString email = path.contains("instructors") ? FakeAccounts::teacherEmail : FakeAccounts::learnerEmail;
        valueOf(server->postPath("login/", {{"email", email}, {"password", fakeAccounts.account(email).password}}));
        EXPECT_TRUE(valueOf(accounts.loginFromCleverWithToken(FakeAccounts::tokenFor(email), type)));
        EXPECT_EQ(service.count("GET", path), 1);
        accounts.logout();
    }
    auto clever = CleverUserModel::fromJson(QJsonObject{{"id", 99}, {"type", "teacher"}});
    const CleverLoginReply reply = valueOf(accounts.loginWithCleverUser(clever, "clever-token"));
    EXPECT_EQ(reply.token, FakeAccounts::tokenFor(FakeAccounts::teacherEmail));
    EXPECT_EQ(reply.user, clever);
    EXPECT_EQ(reply.privacyAccepted, QVariant(true));
    const QJsonObject sent = QJsonDocument::fromJson(service.requests().last().body).object();
    EXPECT_EQ(sent, (QJsonObject{{"clever_token", "clever-token"}, {"clever_id", "99"}}));
    EXPECT_FALSE(accounts.credentials()) << "the Clever route itself signs nobody in";
}

// The class-code routes send the code as one path segment, whatever it holds, and the bodies the
// service expects; the token of their reply signs the learner in, whose class name comes back
// with the cached learner at the next launch.
TEST_F(AccountServiceTest, ClassCodeRoutesAndTheirSignIn) {
    const QJsonObject details = valueOf(accounts.rurorivadDetailsWithClassCode(FakeAccounts::classCode));
    EXPECT_EQ(details.value("class_name").toString(), "Robotics 5");
    valueOf(accounts.rurorivadRegistrationWithClassCode(FakeAccounts::classCode, "Ada", "L", true));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests().last().body).object(),
              (QJsonObject{{"first_name", "Ada"}, {"last_name", "L"}, {"class_code", FakeAccounts::classCode}, {"is_collision", "true"}}));
    const QJsonObject login = valueOf(accounts.rurorivadLoginWithClassCode(FakeAccounts::classCode, "Ada", "L"));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests().last().body).object(),
              (QJsonObject{{"first_name", "Ada"}, {"last_name", "L"}, {"class_code", FakeAccounts::classCode}}));
    EXPECT_FALSE(accounts.credentials());

    EXPECT_TRUE(valueOf(accounts.loginWithRurorivadToken(login.value("token").toString())));
    EXPECT_TRUE(accounts.currentUser()->isStudent());
    settleBackground();

    AccountManager later(defaults, credentialStore, folder.filePath("user"));
    EXPECT_EQ(later.currentClassName(), QString("Robotics 5"));
    EXPECT_EQ(later.currentUser()->identifier(), QString("7"));

    failureOf(accounts.rurorivadDetailsWithClassCode("x/../../instructors/me"));
    EXPECT_EQ(service.requests().last().encodedPath, "/api/v1/rurorivad/x%2F..%2F..%2Finstructors%2Fme/");
    EXPECT_EQ(service.count("GET", "/api/v1/instructors/me/"), 0);
}

// An account's own sign-in after a class-code learner's session, with no sign-out between (a
// sign-in offered inside the class), ends that session: no class code is left to pick the
// learner's screens for the new user. The automatic sign-in at a launch keeps the class's session.
TEST_F(AccountServiceTest, AnAccountsSignInEndsTheClassCodeSession) {
    const auto classCodeLearner = [&] {
        const QJsonObject login = valueOf(accounts.rurorivadLoginWithClassCode(FakeAccounts::classCode, "Ada", "L"));
        valueOf(accounts.loginWithRurorivadToken(login.value("token").toString()));
        accounts.setCurrentClassCode(FakeAccounts::classCode);
        accounts.setCurrentFamilyId(QString("family-7"));
        settleBackground();
    };
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"password", [&] { signInAs(FakeAccounts::teacherEmail); }},
        {"oauth", [&] { valueOf(accounts.loginWithOAuthParams({{"channel", "google"}, {"token", FakeAccounts::oauthLearnerToken}})); }},
        {"clever", [&] {
             const QString teacher = FakeAccounts::teacherEmail;
             valueOf(server->postPath("login/", {{"email", teacher}, {"password", fakeAccounts.account(teacher).password}}));
             valueOf(accounts.loginFromCleverWithToken(FakeAccounts::tokenFor(teacher), "teacher"));
         }},
    };
    for (const auto& [what, signIn] : routes) {
        SCOPED_TRACE(what);
        classCodeLearner();
        ASSERT_EQ(accounts.currentClassCode(), FakeAccounts::classCode);
        signIn();
        EXPECT_TRUE(accounts.isLoggedIn());
        EXPECT_FALSE(accounts.currentClassCode());
        EXPECT_FALSE(accounts.currentFamilyId());
        EXPECT_FALSE(defaults.contains(AccountManager::currentClassCodeKey));
        accounts.logout();
    }
    classCodeLearner();
    valueOf(accounts.autoLogin());
    EXPECT_EQ(accounts.currentClassCode(), FakeAccounts::classCode);
    EXPECT_EQ(accounts.currentFamilyId(), QString("family-7"));
}

// The automatic sign-in and the class-code sign-in sign out only for the codes that say the
// sign-in is no good; any other failure keeps the user and the credentials.
TEST_F(AccountServiceTest, AFailedAutomaticSignInSignsOutOnlyForABadSignIn) {
    for (const int code : {31, 32, 63, 403, 500, 33}) {
        SCOPED_TRACE(code);
        service.clearScripts();
        fakeAccounts.reroute();
        signInAs(FakeAccounts::learnerEmail);
        settleBackground();
        service.script("GET", "/api/v1/students/me/", FakeReply::serviceError(code == 500 ? 500 : 400, code, "no"));
        const std::optional<Error> error = failureOf(accounts.autoLogin());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), code);
        const bool signOut = AccountManager::shouldLogoutOnError(*error);
        EXPECT_EQ(accounts.isLoggedIn(), !signOut);
        EXPECT_EQ(accounts.credentials().has_value(), !signOut);
        if (!signOut) accounts.logout();
    }
}

// A refresh reply that cannot be read keeps the credentials that work; one that arrives after
// the user signed out and another signed in belongs to nobody.
TEST_F(AccountServiceTest, ARefreshOnlyReplacesTheCredentialsItWasAskedFor) {
    signInAs(FakeAccounts::learnerEmail);
    settleBackground();
    const UserCredentials refreshed = *accounts.credentials();
    service.script("POST", "/api/v1/token/", FakeReply::json(QJsonObject{{"key", "k"}}));
    accounts.refreshToken();
    settleBackground();
    EXPECT_EQ(accounts.credentials(), refreshed);
    EXPECT_EQ(storedEntry(), refreshed.toJson());

    service.script("POST", "/api/v1/token/",
                   FakeReply::inChunks("application/json", {R"({"key": "late", )", R"("expiration_date": "2031-01-01 00:00:00"})"}));
    const int refreshes = service.count("POST", "/api/v1/token/");
    accounts.refreshToken();
    spinUntil([&] {
        queue.runUntilIdle();
        return service.count("POST", "/api/v1/token/") > refreshes;
    });
    accounts.logout();
    service.clearScripts();
    fakeAccounts.reroute();
    signInAs(FakeAccounts::teacherEmail);
    settleBackground();
    const UserCredentials teachers = *accounts.credentials();
    ASSERT_TRUE(service.continueHeld());
    settleBackground();
    EXPECT_EQ(accounts.credentials(), teachers);
    EXPECT_NE(accounts.credentials()->authToken, "late");
}

// Every way out in the same order; what each says, and what is gone after it.
TEST_F(AccountServiceTest, SignOutClearsEverythingAndSaysWhatHappened) {
    struct Row {
        const char* what;
        std::function<QFuture<void>()> signOut;
        int loginChanges, deletions;
        QStringList steps;
    };
    QStringList ran;
    accounts.addBeforeSignOut([&] { ran << (accounts.isLoggedIn() ? "cancel" : "cancel late"); });
    accounts.addClearOnSignOut([&] { ran << (accounts.credentials() ? "content early" : "content"); });
    const Row rows[] = {
        {"logout", [&] { return accounts.logout(); }, 1, 0, {"cancel", "content"}},
        {"keeping", [&] { return accounts.logoutAndClearContent(false); }, 1, 0, {"cancel"}},
        {"expired", [&] { return accounts.logoutByTokenExpired(); }, 0, 0, {"cancel", "content"}},
        {"deleted", [&] { return accounts.excuteUserAction(AccountManager::UserAction::AccountDeleted, true); }, 0, 1, {"cancel", "content"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        signInAs(FakeAccounts::learnerEmail);
        settleBackground();
        accounts.setCurrentClassCode(QString("QUEV42"));
        accounts.setCurrentFamilyId(QString("family-7"));
        accounts.setCurrentClassName(QString("Robotics 5"));
        const QString cachedFile = accounts.pathForCachedUser();
        ASSERT_TRUE(QFile::exists(cachedFile));
        ASSERT_TRUE(storedEntry());
        ran.clear();
        loginChanges = deletions = 0;
        EXPECT_TRUE(row.signOut().isFinished());
        EXPECT_EQ(loginChanges, row.loginChanges);
        EXPECT_EQ(deletions, row.deletions);
        EXPECT_EQ(ran, row.steps);
        EXPECT_FALSE(storedEntry());
        EXPECT_FALSE(QFile::exists(cachedFile));
        EXPECT_FALSE(accounts.credentials());
        EXPECT_FALSE(server->isAuthorized());
        EXPECT_FALSE(accounts.currentClassCode());
        EXPECT_FALSE(accounts.currentFamilyId());
        EXPECT_FALSE(accounts.currentClassName());
        EXPECT_FALSE(defaults.contains(AccountManager::currentClassCodeKey));
    }
}

// A restart after a refresh finds the user: the credentials from the store, the record from the
// cached file; the automatic sign-in then fetches the same user again.
TEST_F(AccountServiceTest, ARestartAfterARefreshRestoresTheUser) {
    signInAs(FakeAccounts::teacherEmail);
    settleBackground();
    AccountManager later(defaults, credentialStore, folder.filePath("user"));
    EXPECT_TRUE(later.credentialsRead().isFinished());
    EXPECT_EQ(later.credentials(), accounts.credentials());
    ASSERT_TRUE(later.currentUser());
    EXPECT_EQ(later.currentUser()->displayName(), QString("grace"));
    EXPECT_TRUE(later.canAutoLogin());
    later.setRequests(requests.get());
    EXPECT_FALSE(valueOf(later.autoLogin())) << "the same user as the cached one";
    later.setRequests(nullptr);
}

}  // namespace
