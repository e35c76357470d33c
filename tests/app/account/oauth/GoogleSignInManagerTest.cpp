// The Google sign-in manager over a scripted client: what the delegate hears, the one restart
// of "no sign-in in the keychain", and the configuration it is made with.
#include "app/account/oauth/GoogleSignInDelegate.h"
#include "app/account/oauth/GoogleSignInManager.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/oauth/SignInConfiguration.h"
#include "app/analytics/Analytics.h"
#include "app/foundation/config/ConfigModel.h"

#include <QObject>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Plays the Google client without any network: signIn counts the call, keeps its arguments and
// parks the completion, and the test ends the sign-in later through answer. The call counter is
// what shows a restart, since a restarted sign-in reaches the client as one more signIn.
class ScriptedClient : public GoogleSignInClient {
public:
    void signIn(const GoogleClientConfiguration& configuration, const QStringList& scopes, Completion completion) override {
        ++signIns;
        lastConfiguration = configuration;
        lastScopes = scopes;
        // A newer signIn replaces the parked completion, so answer replies to the latest request.
        pending = std::move(completion);
    }
    void signOut() override { ++signOuts; }
    void answer(const std::optional<GoogleUser>& user, const std::optional<Error>& error) {
        // The completion leaves the member before it runs because it may call signIn again from
        // inside, as the keychain restart does, and that assigns pending anew. Run in place, the
        // function would be overwritten while executing. Every answer therefore needs a signIn of
        // its own before it.
        Completion completion = std::move(pending);
        completion(user, error);
    }
    int signIns = 0;
    int signOuts = 0;
    GoogleClientConfiguration lastConfiguration;
    QStringList lastScopes;
    Completion pending;
};

// Keeps successes and failures in separate lists, so a test can check that one outcome arrived and
// that the other kind did not.
class RecordingGoogleDelegate : public QObject, public GoogleSignInDelegate {
public:
    void didSignInWithUserInfo(const OAuthSignInUserInfo& userInfo) override { signedIn.append(userInfo); }
    void didFailGoogleSignInWithError(const Error& error) override { failures.append(error); }
    QList<OAuthSignInUserInfo> signedIn;
    QList<Error> failures;
};

// The manager takes ownership of the client, so client is a borrowed pointer that must be read
// before the move. The constructor body runs once all members exist, which makes it fine to hand
// out the delegate's address although it is declared last.
class GoogleSignInManagerTest : public ::testing::Test {
protected:
    GoogleSignInManagerTest() {
        auto made = std::make_unique<ScriptedClient>();
        client = made.get();
        manager = std::make_unique<GoogleSignInManager>(std::move(made));
        manager->setupGoogleSignInWithGIDViewController(&delegate);
    }
    // The domain is the client's own, so the cases differ by code alone.
    static Error clientError(int code) { return Error(GoogleSignInClient::errorDomain, code, "client"); }

    ScriptedClient* client = nullptr;
    std::unique_ptr<GoogleSignInManager> manager;
    RecordingGoogleDelegate delegate;
};

TEST_F(GoogleSignInManagerTest, ASignedInUserBecomesAGoogleUserInfoWithoutDisplayName) {
    manager->signIn();
    EXPECT_EQ(client->lastScopes, QStringList({"profile", "email"}));
    client->answer(GoogleUser{"id-token", "ada@school.test", "Ada", "Lovelace"}, std::nullopt);
    ASSERT_EQ(delegate.signedIn.size(), 1);
    const OAuthSignInUserInfo& info = delegate.signedIn[0];
    EXPECT_EQ(info.service, "google");
    EXPECT_EQ(info.token, "id-token");
    EXPECT_EQ(info.email, "ada@school.test");
    // Both names are known, yet no display name is put together from them.
    EXPECT_EQ(info.displayName, std::nullopt);
    EXPECT_EQ(info.firstName, "Ada");
    EXPECT_EQ(info.lastName, "Lovelace");
    // The whole map is compared, so the e-mail address and the names must stay out of the login
    // parameters.
    EXPECT_EQ(info.loginParams(), (QVariantMap{{"channel", "google"}, {"token", "id-token"}}));
    EXPECT_TRUE(delegate.failures.isEmpty());
}

TEST_F(GoogleSignInManagerTest, NoSignInInTheKeychainRestartsOncePerSignInOtherErrorsReachTheDelegate) {
    manager->signIn();
    // The restart happens inside this answer: the count goes from 1 to 2 and a new completion is
    // parked for the next answer.
    client->answer(std::nullopt, clientError(GoogleSignInClient::HasNoAuthInKeychain));
    EXPECT_EQ(client->signIns, 2);
    EXPECT_TRUE(delegate.failures.isEmpty());
    // This answers the restarted request. The same error no longer restarts, so the count stays at
    // 2 and the delegate hears of it; otherwise an empty keychain would loop for ever.
    client->answer(std::nullopt, clientError(GoogleSignInClient::HasNoAuthInKeychain));
    EXPECT_EQ(client->signIns, 2);
    ASSERT_EQ(delegate.failures.size(), 1);
    EXPECT_EQ(delegate.failures[0].code(), GoogleSignInClient::HasNoAuthInKeychain);

    manager->signIn();  // a new sign-in may restart again
    // The new sign-in made the count 3 and its restart makes it 4, so the allowance of one restart
    // is renewed by signIn and not spent for the manager's lifetime.
    client->answer(std::nullopt, clientError(GoogleSignInClient::HasNoAuthInKeychain));
    EXPECT_EQ(client->signIns, 4);
    client->answer(std::nullopt, clientError(GoogleSignInClient::Canceled));
    ASSERT_EQ(delegate.failures.size(), 2);
    EXPECT_EQ(delegate.failures[1].code(), GoogleSignInClient::Canceled);
    EXPECT_EQ(delegate.failures[1].domain(), GoogleSignInClient::errorDomain);
}

TEST_F(GoogleSignInManagerTest, OutcomesForAScreenThatIsGoneAreDroppedAndSignOutReachesTheClient) {
    {
        // This delegate replaces the fixture's and is destroyed at the end of the block, while its
        // sign-in is still unanswered.
        RecordingGoogleDelegate gone;
        manager->setupGoogleSignInWithGIDViewController(&gone);
        manager->signIn();
    }
    EXPECT_EQ(manager->delegate(), nullptr);
    // The late answer must neither touch the destroyed delegate nor fall back to the one set
    // before it, which is why the fixture's delegate is checked for silence.
    client->answer(GoogleUser{"id-token", {}, {}, {}}, std::nullopt);
    EXPECT_TRUE(delegate.signedIn.isEmpty());
    manager->signOut();
    EXPECT_EQ(client->signOuts, 1);
}

TEST_F(GoogleSignInManagerTest, TheClientIsConfiguredFromTheEntryWithGooglesEndpointsByDefault) {
    ConfigModel model;
    model.googleClientID = "desktop";
    model.googleServerClientID = "server";
    // An empty entry leaves both endpoints at their defaults. Just the hosts are compared here, so
    // the paths are free to change.
    GoogleClientConfiguration configured = GoogleSignInManager::configurationFrom(model, SignInConfiguration::fromEntry({}));
    EXPECT_EQ(configured.clientID, "desktop");
    EXPECT_EQ(configured.serverClientID, "server");
    EXPECT_EQ(configured.authorizationUrl.host(), "accounts.google.com");
    EXPECT_EQ(configured.tokenUrl.host(), "oauth2.googleapis.com");
    // Addresses in the entry win over the defaults and are taken whole, with scheme, port and
    // path.
    const QJsonObject entry{{"googleAuthorizationURL", "http://127.0.0.1:9/authorize"}, {"googleTokenURL", "http://127.0.0.1:9/token"},
                            {"cleverFamilyHost", "family.clever.test"}};
    configured = GoogleSignInManager::configurationFrom(model, SignInConfiguration::fromEntry(entry));
    EXPECT_EQ(configured.authorizationUrl, QUrl("http://127.0.0.1:9/authorize"));
    EXPECT_EQ(configured.tokenUrl, QUrl("http://127.0.0.1:9/token"));
    EXPECT_EQ(SignInConfiguration::fromEntry(entry).cleverFamilyHost, "family.clever.test");
    // Without a model the result is an empty client ID and not a failure. The loopback client is
    // what turns that into an error, before any page opens.
    EXPECT_TRUE(GoogleSignInManager::configurationFrom(std::nullopt, SignInConfiguration::fromEntry({})).clientID.isEmpty());
}

TEST(OAuthSignInUserInfoTest, OnlyGoogleAndAppleHaveAnAnalyticsName) {
    // The dictionary has a name for clever too, so the missing result for clever below comes from
    // the service itself and not from a gap in the configuration.
    Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(
        {{"propertyValue", QVariantMap{{"google", "google"}, {"apple", "apple"}, {"clever", "clever"}}}})));
    // The service is mapped before the lookup: "applemacos" gives "apple", while "clever" and an
    // empty service give nothing.
    const std::pair<QString, std::optional<QString>> rows[] = {
        {"google", "google"}, {"applemacos", "apple"}, {"clever", std::nullopt}, {"", std::nullopt}};
    for (const auto& [service, name] : rows)
        EXPECT_EQ(OAuthSignInUserInfo(service, "t", {}, {}, {}, {}).analyticsServiceName(), name) << qPrintable(service);
    // The shared analytics outlives the test, so it is cleared to keep later tests from seeing
    // this dictionary.
    Analytics::setShared(nullptr);
}

}  // namespace
}  // namespace kuldar::test
