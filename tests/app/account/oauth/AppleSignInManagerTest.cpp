// The Apple sign-in manager over a scripted authorization provider: the user info it makes, the
// e-mail it remembers per Apple ID, and the one delegate call every authorization ends with.
#include "app/account/oauth/AppleAuthorizationProvider.h"
#include "app/account/oauth/AppleSignInDelegate.h"
#include "app/account/oauth/AppleSignInManager.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/platform/UserDefaults.h"

#include <QObject>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Keeps the manager's completion instead of answering, so a test can look at the scopes and anchor
// of the request and choose the moment and kind of the answer. It holds one request at a time:
// another performRequest replaces the pending completion.
class ScriptedAppleProvider : public AppleAuthorizationProvider {
public:
    void performRequest(const QStringList& scopes, QWidget* anchor, Completion completion) override {
        lastScopes = scopes;
        lastAnchor = anchor;
        pending = std::move(completion);
    }
    // The completion is moved out of pending before it runs, so it is used up by one answer, and a
    // new request made from inside it would not be overwritten. Exactly one of the two arguments
    // is set, here the authorization and in refuse the error.
    void grant(const AppleAuthorization& authorization) { std::exchange(pending, {})(authorization, std::nullopt); }
    void refuse(const Error& error) { std::exchange(pending, {})(std::nullopt, error); }
    QStringList lastScopes;
    QWidget* lastAnchor = nullptr;
    Completion pending;
};

// The arguments of one delegate call, kept together so that tests can check which of them were
// left unset.
struct AppleOutcome {
    std::optional<OAuthSignInUserInfo> userInfo;
    std::optional<QString> user;
    std::optional<Error> error;
};

class RecordingAppleDelegate : public QObject, public AppleSignInDelegate {
public:
    // The delegate's own window is the anchor, which lets a test compare it with the one the
    // provider received.
    QWidget* presentationAnchorForAuthorizationController() override { return &window; }
    void appleSignInCompletedWithOAuthInfo(const std::optional<OAuthSignInUserInfo>& userInfo, const std::optional<QString>& user,
                                           const std::optional<Error>& error) override {
        outcomes.append({userInfo, user, error});
    }
    QWidget window;
    QList<AppleOutcome> outcomes;
};

class AppleSignInManagerTest : public ::testing::Test {
protected:
    // Runs one whole authorization and takes its outcome off the list, so the count of one holds
    // again for the next call. The count is an EXPECT because gtest's ASSERT macros need a void
    // function; the fallback outcome then keeps takeLast away from an empty list.
    AppleOutcome authorize(const AppleAuthorization& authorization) {
        manager.signInWithAppleFrom(&delegate);
        provider.grant(authorization);
        EXPECT_EQ(delegate.outcomes.size(), 1);
        return delegate.outcomes.isEmpty() ? AppleOutcome{} : delegate.outcomes.takeLast();
    }

    QTemporaryDir folder;
    // Members are built in this order: the folder must exist before its path is used, and the
    // manager is given both defaults and the provider, so it comes after them.
    UserDefaults defaults{folder.filePath("defaults.ini")};
    ScriptedAppleProvider provider;
    AppleSignInManager manager{defaults, &provider};
    RecordingAppleDelegate delegate;
};

TEST_F(AppleSignInManagerTest, TheFirstAuthorizationsEmailIsRememberedForLaterOnesUntilRemoved) {
    // The only credential in this test that carries an e-mail and names; the later ones repeat the
    // Apple ID without them.
    AppleOutcome first = authorize(AppleIdCredential{"apple-1", QByteArray("identity-token"), "ada@icloud.test", "Ada", "Lovelace"});
    EXPECT_EQ(provider.lastScopes, QStringList({"fullName", "email"}));
    EXPECT_EQ(provider.lastAnchor, &delegate.window);
    ASSERT_TRUE(first.userInfo);
    EXPECT_EQ(first.user, "apple-1");
    EXPECT_FALSE(first.error);
    EXPECT_EQ(first.userInfo->service, "applemacos");
    EXPECT_EQ(first.userInfo->token, "identity-token");
    EXPECT_EQ(first.userInfo->email, "ada@icloud.test");
    // The name parts are passed on separately and are not joined into a display name.
    EXPECT_EQ(first.userInfo->displayName, std::nullopt);
    EXPECT_EQ(first.userInfo->firstName, "Ada");
    EXPECT_EQ(first.userInfo->lastName, "Lovelace");
    // The Apple ID itself is the key of the remembered e-mail.
    EXPECT_EQ(defaults.string("apple-1"), "ada@icloud.test");

    // Only the e-mail comes back from the defaults; the names given the first time are not
    // remembered and stay unset.
    AppleOutcome later = authorize(AppleIdCredential{"apple-1", QByteArray("identity-token"), std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(later.userInfo);
    EXPECT_EQ(later.userInfo->email, "ada@icloud.test");
    EXPECT_EQ(later.userInfo->firstName, std::nullopt);
    EXPECT_EQ(later.userInfo->lastName, std::nullopt);

    defaults.remove("apple-1");
    AppleOutcome forgotten = authorize(AppleIdCredential{"apple-1", QByteArray("identity-token"), std::nullopt, std::nullopt, std::nullopt});
    // An authorization with no e-mail, given or remembered, still succeeds.
    ASSERT_TRUE(forgotten.userInfo);
    EXPECT_EQ(forgotten.userInfo->email, "");
}

TEST_F(AppleSignInManagerTest, AuthorizationsThatCannotSignInEndWithAnErrorOfItsOwnDomain) {
    // The byte 0xFF never occurs in UTF-8, so the second row's token cannot be read as text, which
    // is told apart from having no token. The two credentials that are not Apple IDs share one
    // code.
    const std::pair<AppleAuthorization, int> rows[] = {
        {AppleIdCredential{"apple-1", std::nullopt, "a@b.test", {}, {}}, AppleSignInManager::NoIdentityToken},
        {AppleIdCredential{"apple-1", QByteArray("\xff\xfe token"), "a@b.test", {}, {}}, AppleSignInManager::TokenNotText},
        {ApplePasswordCredential{"saved"}, AppleSignInManager::UnusableCredential},
        {OtherAppleCredential{}, AppleSignInManager::UnusableCredential},
    };
    for (const auto& [authorization, code] : rows) {
        AppleOutcome outcome = authorize(authorization);
        EXPECT_FALSE(outcome.userInfo);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain(), AppleSignInManager::errorDomain);
        EXPECT_EQ(outcome.error->code(), code);
    }
    // The first two rows did carry an e-mail for apple-1, so this shows that the token is checked
    // before the e-mail is stored.
    EXPECT_FALSE(defaults.contains("apple-1"));  // nothing is remembered of an authorization that failed
}

TEST_F(AppleSignInManagerTest, PlatformErrorsPassUnchangedAndNoProviderMeansNotAvailable) {
    // The outcomes are read directly here and not taken off, so the list grows from one to two
    // over the test.
    manager.signInWithAppleFrom(&delegate);
    provider.refuse(Error(AppleAuthorizationProvider::errorDomain, 1001, "cancelled"));
    ASSERT_EQ(delegate.outcomes.size(), 1);
    // The expected error lacks the text "cancelled", so the comparison rests on domain and code.
    EXPECT_EQ(delegate.outcomes[0].error, Error(AppleAuthorizationProvider::errorDomain, 1001));
    EXPECT_FALSE(delegate.outcomes[0].user);

    // Built without a provider, the manager still answers a request through the delegate, so a
    // caller waiting for the outcome is not left hanging.
    AppleSignInManager unavailable(defaults);
    EXPECT_FALSE(unavailable.isAvailable());
    unavailable.signInWithAppleFrom(&delegate);
    ASSERT_EQ(delegate.outcomes.size(), 2);
    EXPECT_EQ(delegate.outcomes[1].error, Error(AppleSignInManager::errorDomain, AppleSignInManager::NotAvailable));
}

}  // namespace
}  // namespace kuldar::test
