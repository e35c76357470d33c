/*
 * Drives the account manager through guest, signed-in and signed-out states, with credentials held
 * in memory and defaults in a temporary folder. A token reaches the manager either through a
 * sign-in call or as text placed in the credential store, which a newly made manager then reads. A
 * recording receiver stands in for the service client and shows which tokens were handed over and
 * when they were withdrawn. Several tests therefore make a second manager over the same defaults
 * and credentials to see what survives a restart.
 */
#include "app/account/AccountManager.h"
#include "app/content/service/AuthorizationTokenReceiver.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/foundation/core/Profile.h"
#include "app/platform/Error.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

using namespace kuldar;

namespace {

// Keeps each token in the order received. An entry without a value means that the token was taken
// away, which differs from receiving nothing.
class RecordingReceiver : public AuthorizationTokenReceiver {
public:
    void setAuthorizationToken(const std::optional<QString>& token) override { tokens.append(token); }
    QList<std::optional<QString>> tokens;
};

// Overrides just the two answers the tests look at; being set as the current user is what matters.
class Learner : public Profile {
public:
    std::optional<QString> displayName() const override { return QStringLiteral("ada"); }
    std::optional<QString> profilePictureUrl() const override { return QStringLiteral("https://pictures.example/ada.png"); }
};

class AccountSignInTest : public testing::Test {
protected:
    void SetUp() override { accounts.setAuthorizationTokenReceiver(&receiver); }

    // Writes the entry directly, past the manager, so that tests can also plant text the manager
    // would not produce.
    void store(const QString& text) {
        credentials->write(AccountManager::credentialsService, AccountManager::credentialsAccount, text);
    }

    // The order of these members matters: the defaults file lies in the folder, and the manager is
    // built from the defaults and the credentials, so each must exist before the next.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    AccountManager accounts{defaults, credentials};
    RecordingReceiver receiver;
};

TEST_F(AccountSignInTest, AGuestAnswersNoNoneAndNo) {
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_EQ(accounts.currentUser(), nullptr);
    EXPECT_FALSE(accounts.canAutoLogin());
    EXPECT_FALSE(accounts.isTokenExpired());
    EXPECT_FALSE(accounts.credentials());
    EXPECT_FALSE(accounts.currentClassCode());
    EXPECT_FALSE(accounts.currentFamilyId());
    QFuture<bool> autoLogin = accounts.autoLogin();
    // Asserted first so that the wait below cannot block. The refusal arrives as an error rethrown
    // by the wait, not as a false result.
    ASSERT_TRUE(autoLogin.isFinished());
    EXPECT_THROW(autoLogin.waitForFinished(), Error);
    // A guest's attempt hands nothing over, not even an empty token.
    EXPECT_TRUE(receiver.tokens.isEmpty());
}

// Only a token with an expiry date counts: later than now it can sign in again, earlier it has
// expired, and at this very moment it is neither.
TEST_F(AccountSignInTest, TheTokensExpiryDecidesBetweenAutomaticSignInAndExpired) {
    // A fixed clock makes the boundary testable: against 12:00:00, an expiry of 12:00:01 can sign
    // in, 11:59:59 has expired, and 12:00:00 itself is neither. A running clock could not hit the
    // last case reliably.
    const QDateTime now(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc());
    accounts.setClock([now] { return now; });
    struct Row {
        std::optional<QDateTime> expiry;
        bool canAutoLogin, expired;
    };
    const Row rows[] = {
        {std::nullopt, false, false},
        {now.addSecs(1), true, false},
        {now.addSecs(-1), false, true},
        {now, false, false},
    };
    for (const Row& row : rows) {
        if (row.expiry)
            store(UserCredentials{"t", row.expiry, AccountManager::studentAccountType}.toJson());
        else
            store(R"({"authToken": "t", "accountType": "User_Student"})");  // no date: no credentials
        AccountManager fresh(defaults, credentials);  // reads the entry as it is made
        // The clock belongs to one manager, so the new one needs it set again.
        fresh.setClock([now] { return now; });
        EXPECT_EQ(fresh.canAutoLogin(), row.canAutoLogin) << (row.expiry ? row.expiry->toString().toStdString() : "none");
        EXPECT_EQ(fresh.isTokenExpired(), row.expired);
    }
}

// A sign-in keeps the token and hands it to the service client; signing out takes everything
// away again, the stored entry too, and says so.
TEST_F(AccountSignInTest, SigningInHandsTheTokenOverAndSigningOutTakesEverythingAway) {
    // The returned path depends on the account type. Any type other than the instructor's is
    // treated as a student, and the credentials then hold the student type, not the text passed
    // in.
    EXPECT_EQ(accounts.createCredentialsForUserType(AccountManager::instructorAccountType, "teach"), "instructors/me/");
    EXPECT_EQ(accounts.createCredentialsForUserType("anything else", "learn"), "students/me/");
    EXPECT_EQ(accounts.credentials()->accountType, AccountManager::studentAccountType);
    EXPECT_EQ(receiver.tokens, (QList<std::optional<QString>>{QString("teach"), QString("learn")}));
    accounts.setCurrentUser(std::make_shared<Learner>());
    accounts.setCurrentClassCode(QString("ABC123"));
    accounts.setCurrentFamilyId(QString("fam-9"));
    ASSERT_TRUE(accounts.isLoggedIn());
    EXPECT_EQ(accounts.currentUser()->profilePictureUrl(), QString("https://pictures.example/ada.png"));
    EXPECT_EQ(AccountManager(defaults, credentials).currentClassCode(), QString("ABC123"));  // read back at start
    accounts.credentials();
    // Places an entry with an expiry date in the store, so that the sign-out has something to
    // delete there.
    store(UserCredentials{"learn", QDateTime::currentDateTimeUtc().addDays(1), AccountManager::studentAccountType}.toJson());

    int changes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, &context, [&](const Notification&) { ++changes; });
    QFuture<void> loggedOut = accounts.logout();
    EXPECT_TRUE(loggedOut.isFinished());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_FALSE(accounts.credentials());
    EXPECT_FALSE(credentials->entry(AccountManager::credentialsService, AccountManager::credentialsAccount));
    EXPECT_FALSE(accounts.currentClassCode());
    EXPECT_FALSE(defaults.contains(AccountManager::currentClassCodeKey));
    EXPECT_FALSE(defaults.contains(AccountManager::currentFamilyIdKey));
    // The last thing the receiver hears is that there is no token, so the service client stops
    // using "learn".
    EXPECT_EQ(receiver.tokens.last(), std::nullopt);
}

// The steps of the layers above run in the order added, while the user is still signed in; those
// that clear run only when the sign-out clears, which logout() does.
TEST_F(AccountSignInTest, SignOutStepsRunInOrderAndClearingOnlyWhenAsked) {
    QStringList ran;
    // Notes the sign-in state at the moment the step runs. If the user were removed first, the
    // list would hold "cancel signed out" and no row would match.
    accounts.addBeforeSignOut([&] { ran << (accounts.isLoggedIn() ? "cancel" : "cancel signed out"); });
    accounts.addClearOnSignOut([&] { ran << "content"; });
    accounts.addClearOnSignOut([&] { ran << "activities"; });
    struct Row {
        const char* what;
        std::function<QFuture<void>()> signOut;
        QStringList expected;
    };
    const Row rows[] = {
        {"logout", [&] { return accounts.logout(); }, {"cancel", "content", "activities"}},
        {"clearing", [&] { return accounts.logoutAndClearContent(true); }, {"cancel", "content", "activities"}},
        {"keeping", [&] { return accounts.logoutAndClearContent(false); }, {"cancel"}},
    };
    for (const Row& row : rows) {
        // The steps stay registered from row to row, so only the record of them is cleared. The
        // user must be signed in again because the previous row signed them out.
        ran.clear();
        accounts.createCredentialsForUserType(AccountManager::studentAccountType, "learn");
        accounts.setCurrentUser(std::make_shared<Learner>());
        EXPECT_TRUE(row.signOut().isFinished()) << row.what;
        EXPECT_EQ(ran, row.expected) << row.what;
        // Keeping the content affects only the clearing steps; the user and the credentials go in
        // all three rows.
        EXPECT_FALSE(accounts.isLoggedIn()) << row.what;
        EXPECT_FALSE(accounts.credentials()) << row.what;
    }
}

// An automatic sign-in hands the stored token over; what a refresh stored comes back whole.
TEST_F(AccountSignInTest, AutomaticSignInUsesTheStoredCredentials) {
    const UserCredentials stored{"kept", QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), QTimeZone::utc()),
                                 AccountManager::instructorAccountType};
    store(stored.toJson());
    AccountManager later(defaults, credentials);
    later.setAuthorizationTokenReceiver(&receiver);
    EXPECT_EQ(later.credentials(), stored);
    // Without the service the sign-in goes no further, but the token has been handed over.
    QFuture<bool> signedIn = later.autoLogin();
    ASSERT_TRUE(signedIn.isFinished());
    EXPECT_THROW(signedIn.waitForFinished(), Error);
    EXPECT_EQ(receiver.tokens, (QList<std::optional<QString>>{QString("kept")}));
    // A failed automatic sign-in leaves the credentials in place, so that a later attempt can
    // still use them.
    EXPECT_EQ(later.credentials(), stored);
    // Writes the credentials back to the store; the new manager below must read the same token,
    // expiry and account type.
    later.cacheCredentials();
    EXPECT_EQ(AccountManager(defaults, credentials).credentials(), stored);
}

TEST_F(AccountSignInTest, UnreadableStoredCredentialsAreNone) {
    // In turn: no JSON, JSON that is no object, a token that is a number, and a date that cannot
    // be read. Each gives no credentials instead of an error.
    for (const char* text : {"not json", "[]", R"({"authToken": 1, "expiryDate": "2030-01-02 03:04:05", "accountType": "User_Student"})",
                             R"({"authToken": "t", "expiryDate": "tomorrow", "accountType": "User_Student"})"}) {
        store(text);
        EXPECT_FALSE(AccountManager(defaults, credentials).credentials()) << text;
    }
}

TEST(AccountManagerErrors, OnlyTheCodesOfABadSignInSignOut) {
    // These codes are tried under an arbitrary domain, so the code alone is enough to sign the
    // user out.
    for (int code : {31, 32, 63, 403}) EXPECT_TRUE(AccountManager::shouldLogoutOnError(Error("Anywhere", code))) << code;
    // Code 33 lies right beside an accepted one, and 401 is refused although 403 is accepted: the
    // codes form a list, not a range.
    for (int code : {401, 0, -1005, 33}) EXPECT_FALSE(AccountManager::shouldLogoutOnError(Error("ServerManager", code))) << code;
}

}  // namespace
