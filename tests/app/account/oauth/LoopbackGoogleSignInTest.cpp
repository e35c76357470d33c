// The desktop's Google sign-in against a loopback OAuth provider: the browser (a recording opener
// that follows the provider's redirect) brings the code back to the application's loopback
// server, which exchanges it with the PKCE verifier for the ID token.
#include "app/account/oauth/LoopbackGoogleSignInClient.h"
#include "app/account/oauth/LoopbackAuthorization.h"
#include "app/platform/UrlOpener.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/account/oauth/FakeOAuthProvider.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// The user's browser: keeps what it was asked to open and, when it follows, loads it, going
// wherever the provider redirects.
class FollowingBrowser : public UrlOpener {
public:
    // The opener is installed for the whole process, so it is taken out again in the destructor
    // before the object goes.
    FollowingBrowser() { UrlOpener::install(this); }
    ~FollowingBrowser() override { UrlOpener::install(nullptr); }
    // The two flags are independent. follows decides whether the page is loaded, opens what the
    // caller is told: with follows off and opens on, the user has a page but never finishes it;
    // with opens off, no browser could be started.
    bool open(const QUrl& url) override {
        opened.append(url);
        if (follows) {
            // The request is merely started here. The redirect back to the application needs the
            // event loop, so a test that expects an answer has to spin.
            QNetworkReply* reply = network.get(QNetworkRequest(url));
            // Nobody reads the page, and the caller of get owns the reply, so it deletes itself
            // when finished.
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        }
        return opens;
    }
    QNetworkAccessManager network;
    QList<QUrl> opened;
    bool follows = true;
    bool opens = true;
};

// What one completion call delivered: a user on success, an error otherwise.
struct Outcome {
    std::optional<GoogleUser> user;
    std::optional<Error> error;
};

// The manual queue takes the place of the main queue, so a time-out falls when a test calls
// queue.advance and not after a real wait. The traffic between browser, provider and client is
// real and runs on the Qt event loop.
class LoopbackGoogleSignInTest : public ::testing::Test {
protected:
    LoopbackGoogleSignInTest() { MainQueue::install(&queue); }
    ~LoopbackGoogleSignInTest() override { MainQueue::install(nullptr); }

    GoogleClientConfiguration configuration() const {
        return {QStringLiteral("desktop-client"), QStringLiteral("server-client"), provider.url("/authorize"), provider.url("/token")};
    }
    // Outcomes are appended and never cleared here, so a sign-in that answers twice, or two that
    // overlap, show up in the count.
    void signIn() {
        client.signIn(configuration(), {QStringLiteral("profile"), QStringLiteral("email")},
                      [this](const std::optional<GoogleUser>& user, const std::optional<Error>& error) { outcomes.append({user, error}); });
    }
    // outcomes must be empty on entry: the wait ends as soon as there is one, and an old outcome
    // would end it before the new sign-in had run.
    void signInAndWait() {
        signIn();
        spinUntil([&] { return !outcomes.isEmpty(); });
        ASSERT_EQ(outcomes.size(), 1);
    }

    ManualQueue queue;
    FakeOAuthProvider provider;
    FollowingBrowser browser;
    LoopbackGoogleSignInClient client;
    QList<Outcome> outcomes;
};

TEST_F(LoopbackGoogleSignInTest, TheBrowserBringsTheCodeBackAndTheVerifiedExchangeGivesTheUser) {
    signInAndWait();
    // The failure message reads the error, which is present just when the user is not; the macro
    // evaluates it in that case alone.
    ASSERT_TRUE(outcomes[0].user) << qPrintable(outcomes[0].error->failureReason());
    EXPECT_EQ(outcomes[0].user->idToken, FakeOAuthProvider::idTokenFor(provider.claims));
    EXPECT_EQ(outcomes[0].user->email, "ada@school.test");
    EXPECT_EQ(outcomes[0].user->givenName, "Ada");
    EXPECT_EQ(outcomes[0].user->familyName, "Lovelace");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].host(), "127.0.0.1");
    const QUrlQuery& asked = provider.authorization;
    EXPECT_EQ(asked.queryItemValue("client_id"), "desktop-client");
    // The caller asked for "profile" and "email", and the client puts "openid" in front, the scope
    // OpenID Connect needs for an ID token. Full decoding turns the encoded separators back into
    // spaces.
    EXPECT_EQ(asked.queryItemValue("scope", QUrl::FullyDecoded), "openid profile email");
    EXPECT_EQ(asked.queryItemValue("code_challenge_method"), "S256");
    EXPECT_TRUE(QUrl(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded)).host() == "127.0.0.1");
    EXPECT_EQ(provider.tokenRequest.queryItemValue("grant_type"), "authorization_code");
}

TEST_F(LoopbackGoogleSignInTest, RefusalsAndForgedAnswersFailAndOnlyTheUsersRefusalIsACancel) {
    // The number of token requests tells where the sign-in stopped: 0 means the code was never
    // exchanged, 1 that the exchange was tried and refused.
    struct Row {
        FakeOAuthProvider::Answer answer;
        int code;
        int tokenRequests;
    };
    // A denial and a wrong state both end before the exchange, but the denial alone is the user's
    // choice and so a cancel. A state that does not match must not lead to a token request at all.
    const Row rows[] = {
        {FakeOAuthProvider::Answer::Deny, GoogleSignInClient::Canceled, 0},
        {FakeOAuthProvider::Answer::WrongState, GoogleSignInClient::Unknown, 0},
        {FakeOAuthProvider::Answer::RefuseToken, GoogleSignInClient::Unknown, 1},
    };
    for (const Row& row : rows) {
        provider.answer = row.answer;
        // The provider is shared by the rows, so its counter starts again for each; without this
        // the expected counts would depend on the order of the rows.
        provider.tokenRequests = 0;
        outcomes.clear();
        signInAndWait();
        // Some extra turns of the event loop give a second, late answer the chance to arrive
        // before the outcomes are counted again.
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        ASSERT_EQ(outcomes.size(), 1) << int(row.answer);
        EXPECT_FALSE(outcomes[0].user);
        ASSERT_TRUE(outcomes[0].error);
        EXPECT_EQ(outcomes[0].error->domain(), GoogleSignInClient::errorDomain);
        EXPECT_EQ(outcomes[0].error->code(), row.code) << int(row.answer);
        EXPECT_EQ(provider.tokenRequests, row.tokenRequests) << int(row.answer);
    }
}

TEST_F(LoopbackGoogleSignInTest, NoAnswerInTimeANewSignInAndNoBrowserEachEndTheSignIn) {
    browser.follows = false;
    signIn();
    // One second before the limit nothing has happened, and the next second brings the cancel, so
    // the sign-in expires exactly at the time-out.
    queue.advance(LoopbackAuthorization::timeout - std::chrono::seconds(1));
    EXPECT_TRUE(outcomes.isEmpty());
    queue.advance(std::chrono::seconds(1));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].error->code(), GoogleSignInClient::Canceled);

    outcomes.clear();
    signIn();
    // The second sign-in ends the first with a cancel at once and stays pending itself, which is
    // why there is one outcome and not two.
    signIn();
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].error->code(), GoogleSignInClient::Canceled);
    client.signOut();
    // A whole time-out passes, enough for the second sign-in to expire if signOut had left it
    // running.
    queue.advance(LoopbackAuthorization::timeout);
    EXPECT_EQ(outcomes.size(), 1);  // a signed-out sign-in answers nothing more

    outcomes.clear();
    // No browser is a failure and not a cancel, since the user decided nothing. The answer comes
    // from within signIn, without waiting for the time-out.
    browser.opens = false;
    signIn();
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].error->code(), GoogleSignInClient::Unknown);
}

TEST_F(LoopbackGoogleSignInTest, WithoutAClientIdentifierNoPageOpensAndTheSignInFails) {
    GoogleClientConfiguration unset = configuration();
    unset.clientID.clear();
    // The client is called directly because the signIn helper passes the complete configuration.
    // The check comes before the opener is used, and the completion runs before signIn returns.
    client.signIn(unset, {QStringLiteral("profile")},
                  [this](const std::optional<GoogleUser>& user, const std::optional<Error>& error) { outcomes.append({user, error}); });
    ASSERT_EQ(outcomes.size(), 1);
    ASSERT_TRUE(outcomes[0].error);
    EXPECT_EQ(outcomes[0].error->code(), GoogleSignInClient::Unknown);
    EXPECT_EQ(outcomes[0].error->message(), "Signing in with Google is not set up for this installation.");
    EXPECT_TRUE(browser.opened.isEmpty());
}

}  // namespace
}  // namespace kuldar::test
