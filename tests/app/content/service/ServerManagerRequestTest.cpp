#include "tests/app/content/service/ServiceFixture.h"

#include "tests/support/MessageCapture.h"

#include "app/content/service/SystemServerReachability.h"
#include "app/platform/Reachability.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class ServerManagerRequestTest : public ServiceFixture {};

// The address a path names, from a base with or without its closing slash.
TEST(ServiceClientAddresses, RelativePathsJoinTheBaseWithExactlyOneSlashAndOtherOriginsAreRefused) {
    struct Row {
        const char* path;
        const char* url;  // none: refused
        int refusal;
    };
    const Row rows[] = {
        {"remixes/", "https://api.example.invalid/api/v1/remixes/", 0},
        {"/remixes/", "https://api.example.invalid/api/v1/remixes/", 0},
        {"remixes/?page=2", "https://api.example.invalid/api/v1/remixes/?page=2", 0},
        {"//evil.example/remixes/", "https://api.example.invalid/api/v1/evil.example/remixes/", 0},
        {"https://api.example.invalid/api/v2/remixes/1/", "https://api.example.invalid/api/v2/remixes/1/", 0},
        {"https://API.example.invalid:443/api/v1/x/", "https://api.example.invalid:443/api/v1/x/", 0},
        {"http://api.example.invalid/api/v1/remixes/", nullptr, ServiceClient::OtherOrigin},
        {"https://evil.example/api/v1/remixes/", nullptr, ServiceClient::OtherOrigin},
        {"https://api.example.invalid:8443/api/v1/", nullptr, ServiceClient::OtherOrigin},
        {"file:///etc/passwd", nullptr, ServiceClient::UnsupportedAddress},
    };
    for (const char* base : {"https://api.example.invalid/api/v1", "https://api.example.invalid/api/v1/"}) {
        const ServiceClient client(QUrl(base), 30s, ServiceClient::jsonContentTypes);
        for (const Row& row : rows) {
            try {
                const QUrl url = client.urlForPath(row.path);
                EXPECT_EQ(url, QUrl(row.url)) << base << " + " << row.path;
                EXPECT_TRUE(row.url) << row.path;
            } catch (const Error& error) {
                EXPECT_EQ(row.url, nullptr) << row.path << ": " << error.what();
                EXPECT_EQ(error.domain(), ServiceClient::errorDomain);
                EXPECT_EQ(error.code(), row.refusal) << row.path;
            }
        }
    }
    // Without a base only complete addresses name anything.
    const ServiceClient raw(std::nullopt, 10s, {});
    EXPECT_EQ(raw.urlForPath("https://files.example/a.lab"), QUrl("https://files.example/a.lab"));
    EXPECT_THROW(raw.urlForPath("remixes/"), Error);
}

// GET and DELETE carry their parameters in the query; POST, PUT and PATCH in a JSON body; OPTIONS
// none. Every request names the language and carries no cookie, even after the service set one.
TEST_F(ServerManagerRequestTest, EveryVerbCarriesItsParametersTheLanguageAndNoCookie) {
    service.script("GET", "/api/v1/echo/", FakeReply::json(QJsonObject{{"ok", true}}).withHeader("Set-Cookie", "session=abc"));
    const QVariantMap parameters{{"page", 2}, {"name", "Rover one"}};
    using Send = std::function<QFuture<QJsonValue>()>;
    const std::pair<const char*, Send> sends[] = {
        {"GET", [&] { return server->getPath("echo/", parameters); }},
        {"DELETE", [&] { return server->deletePath("echo/", parameters); }},
        {"POST", [&] { return server->postPath("echo/", parameters); }},
        {"PUT", [&] { return server->putPath("echo/", parameters); }},
        {"PATCH", [&] { return server->patchPath("echo/", parameters); }},
        {"OPTIONS", [&] { return server->optionsPath("echo/"); }},
    };
    for (const auto& [method, send] : sends) {
        service.clearRequests();
        failureOf(send());
        ASSERT_EQ(service.requests().size(), 1) << method;
        const RecordedRequest& request = service.requests().first();
        EXPECT_EQ(request.method, method);
        EXPECT_EQ(request.path, "/api/v1/echo/");
        EXPECT_EQ(request.header("Accept-Language"), QByteArray("en")) << method;
        EXPECT_FALSE(request.header("Cookie")) << method;
        const QString verb(method);
        if (verb == "GET" || verb == "DELETE") {
            EXPECT_EQ(request.query.queryItemValue("page"), "2") << method;
            EXPECT_EQ(request.query.queryItemValue("name", QUrl::FullyDecoded), "Rover one") << method;
            EXPECT_TRUE(request.body.isEmpty()) << method;
        } else if (verb == "OPTIONS") {
            EXPECT_TRUE(request.query.isEmpty());
            EXPECT_TRUE(request.body.isEmpty());
        } else {
            EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json")) << method;
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object().toVariantMap(), parameters) << method;
        }
    }
}

TEST_F(ServerManagerRequestTest, AnswersAreTheBodysJsonValueBareValuesTooAndNoneForAnEmptyBody) {
    service.script("GET", "/api/v1/bare/", FakeReply::jsonText("true"));
    service.script("GET", "/api/v1/text/", FakeReply::jsonText(R"("done")"));
    service.script("GET", "/api/v1/empty/", FakeReply::raw(204, "", ""));
    service.script("GET", "/api/v1/list/", FakeReply::jsonText("[1, 2]"));
    EXPECT_EQ(valueOf(server->getPath("bare/")), QJsonValue(true));
    EXPECT_EQ(valueOf(server->getPath("text/")), QJsonValue("done"));
    EXPECT_TRUE(valueOf(server->getPath("empty/")).isNull());
    EXPECT_EQ(valueOf(server->getPath("list/")).toArray().size(), 2);
}

// A list's "next" link is an absolute address on the service, sent exactly as it came.
TEST_F(ServerManagerRequestTest, FollowsNextLinksOfTheFixturesBackToTheService) {
    const QJsonValue first = valueOf(server->getPath("remixes/"));
    ASSERT_TRUE(first["next"].isString());
    EXPECT_EQ(first["next"].toString(), service.apiRoot() + "/remixes/?page=2");
    const QJsonValue second = valueOf(server->getPath(first["next"].toString()));
    EXPECT_EQ(second["results"].toArray().first()["id"].toString(), "103");
    EXPECT_TRUE(second["next"].isNull());
    EXPECT_EQ(service.count("GET", "/api/v1/remixes/"), 2);
}

// The token goes in the header exactly as "Token <token>", and nowhere else: not in the query, the
// body or the log. Signing out (the account layer hands none over) takes the header away.
TEST_F(ServerManagerRequestTest, TheSignedInTokenTravelsOnlyInTheAuthorizationHeader) {
    EXPECT_FALSE(server->isAuthorized());
    const MessageCapture log;
    signIn("s3cret-t0ken");
    EXPECT_TRUE(server->isAuthorized());
    service.script("POST", "/api/v1/programs/", FakeReply::json(QJsonObject{}));
    valueOf(server->postPath("programs/?page=1", {{"title", "Mine"}}));
    ASSERT_EQ(service.requests().size(), 1);
    const RecordedRequest& sent = service.requests().first();
    EXPECT_EQ(sent.header("Authorization"), QByteArray("Token s3cret-t0ken"));
    EXPECT_FALSE(sent.query.toString().contains("s3cret"));
    EXPECT_FALSE(sent.body.contains("s3cret"));
    const QString logged = log.messages().join('\n');
    EXPECT_TRUE(logged.contains("dataTask method: POST, path: /api/v1/programs/")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("s3cret")) << logged.toStdString();

    accounts.logout();
    EXPECT_FALSE(server->isAuthorized());
    valueOf(server->postPath("programs/"));
    EXPECT_FALSE(service.requests().last().header("Authorization"));
}

// A class code, a token or a person's identifier in a route's path stays out of the log; the
// rest of the path, and "me", is logged as sent.
TEST_F(ServerManagerRequestTest, TheLogMasksClassCodesTokensAndPeopleInPaths) {
    const MessageCapture log;
    for (const char* path : {"rurorivad/QUEV42/login/", "classes/assignments/9/student/31415/", "students/me/", "token/AbCdEf123/"})
        failureOf(server->getPath(path));
    const QString logged = log.messages().join('\n');
    for (const char* shown : {"path: /api/v1/rurorivad/***/login/", "path: /api/v1/classes/assignments/9/student/***/",
                              "path: /api/v1/students/me/", "path: /api/v1/token/***/"})
        EXPECT_TRUE(logged.contains(shown)) << shown << "\n" << logged.toStdString();
    for (const char* hidden : {"QUEV42", "31415", "AbCdEf123"}) EXPECT_FALSE(logged.contains(hidden)) << hidden;
}

// With the system's reachability, the application is online when the service it is pointed at
// can be reached: one on loopback (the simulated school) with no network connection too; one
// elsewhere only while the system has a network or cannot tell.
TEST_F(ServerManagerRequestTest, TheServiceOnThisMachineIsOnlineWithoutANetwork) {
    Reachability& system = Reachability::shared();
    ServerManager onLoopback(*config, serviceAccounts, SystemServerReachability::shared());
    for (const auto& [state, online] : {std::pair{Reachability::State::Disconnected, true}, {Reachability::State::Unknown, true}}) {
        system.update(state);
        EXPECT_EQ(onLoopback.isOnline(), online) << int(state);
    }
    EXPECT_TRUE(onLoopback.isOnlineViaWiFi()) << "no metered link to the service";
    const QUrl elsewhere("https://api.kuldar.example/api/v1");
    for (const auto& [state, online] : {std::pair{Reachability::State::Disconnected, false}, {Reachability::State::Unknown, true}}) {
        system.update(state);
        EXPECT_EQ(SystemServerReachability::shared().reaches(elsewhere), online) << int(state);
    }
}

TEST_F(ServerManagerRequestTest, OnlineAndAuthorizedNeedsBothATokenAndTheNetwork) {
    struct Row {
        bool token, reachable, wifi;
        bool online, viaWiFi, authorized;
    };
    const Row rows[] = {
        {false, true, false, true, false, false},
        {true, true, false, true, false, true},
        {true, true, true, true, true, true},
        {true, false, true, false, false, false},
    };
    for (const Row& row : rows) {
        server->setAuthorizationToken(row.token ? std::optional<QString>("t") : std::nullopt);
        reachability.reachable = row.reachable;
        reachability.wifi = row.wifi;
        EXPECT_EQ(server->isOnline(), row.online);
        EXPECT_EQ(server->isOnlineViaWiFi(), row.viaWiFi);
        EXPECT_EQ(server->isOnlineAndAuthorized(), row.authorized);
    }
}

// Setting the clients up again (the environment switch) drops the header: nobody is authorized
// until a token is set again.
TEST_F(ServerManagerRequestTest, SettingUpAgainLeavesNoTokenUntilANewOneIsSet) {
    signIn("first");
    server->setupRequestManager();
    EXPECT_FALSE(server->isAuthorized());
    EXPECT_FALSE(server->isOnlineAndAuthorized());
    valueOf(server->getPath("remixes/"));
    EXPECT_FALSE(service.requests().last().header("Authorization"));
    EXPECT_EQ(service.requests().last().header("Accept-Language"), QByteArray("en"));
    server->setAuthorizationToken(QString("second"));
    valueOf(server->getPath("remixes/"));
    EXPECT_EQ(service.requests().last().header("Authorization"), QByteArray("Token second"));
}

// A request under way when the clients are set up again still comes to its end.
TEST_F(ServerManagerRequestTest, ARequestUnderWayOutlivesItsReplacedClient) {
    service.script("GET", "/api/v1/slow/", FakeReply::inChunks("application/json", {"{\"a\":", " 1}"}));
    QFuture<QJsonValue> slow = server->getPath("slow/");
    spinUntil([&] { return service.count("GET", "/api/v1/slow/") == 1; });
    server->setupRequestManager();
    QCoreApplication::processEvents();
    ASSERT_TRUE(service.continueHeld());
    EXPECT_EQ(valueOf(slow)["a"].toInt(), 1);
}

// Another origin never sees the token: an absolute address elsewhere is refused before anything
// is sent, and the service's redirect to elsewhere is not followed.
TEST_F(ServerManagerRequestTest, AddressesAndRedirectsOffTheServiceAreRefused) {
    signIn("s3cret");
    FakeContentService elsewhere;
    ASSERT_GT(elsewhere.listen(), 0);
    const std::optional<Error> refused = failureOf(server->getPath(elsewhere.apiRoot() + "/remixes/?page=2"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain(), ServerManager::errorDomain);
    EXPECT_EQ(refused->code(), 0);
    EXPECT_EQ(refused->message(), "Requests with your sign-in go only to the content service, not to 127.0.0.1.");

    service.script("GET", "/api/v1/moved/",
                   FakeReply::raw(302, "", "").withHeader("Location", (elsewhere.apiRoot() + "/remixes/").toUtf8()));
    const std::optional<Error> redirected = failureOf(server->getPath("moved/"));
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->code(), 0);
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    EXPECT_EQ(service.count("GET", "/api/v1/moved/"), 1);
}

// An expired stored token sends nothing: the promise has already failed with 401 and the session
// text, and the notification follows once, on a later turn of the main queue.
TEST_F(ServerManagerRequestTest, AnExpiredTokenFailsAtOnceSendsNothingAndIsAnnouncedOnceLater) {
    storeCredentials("old", QDateTime::currentDateTimeUtc().addDays(-1));
    using Send = std::function<QFuture<void>()>;
    const Send sends[] = {
        [&] { return QFuture<void>(server->getPath("remixes/")); },
        [&] { return QFuture<void>(server->uploadPath("remixes/", {}, {}, [](double) {})); },
        [&] { return QFuture<void>(server->downloadFileFromPath(at("file.lab"))); },
    };
    for (const Send& send : sends) {
        QFuture<void> future = send();
        ASSERT_TRUE(future.isFinished());
        EXPECT_EQ(expiredNotifications, 0);
        try {
            future.waitForFinished();
            ADD_FAILURE() << "fulfilled";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), ServerManager::errorDomain);
            EXPECT_EQ(error.code(), 401);
            EXPECT_EQ(error.message(), "Your session has expired. Please sign in again to continue.");
        }
        queue.runUntilIdle();
        EXPECT_EQ(expiredNotifications, 1);
        expiredNotifications = 0;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requests().isEmpty());
}

// Time-outs run on the main queue: 30 s of silence for the service, 10 s for a program file.
TEST_F(ServerManagerRequestTest, SilentServiceTimesOutAfterThirtySecondsAndAFileAfterTen) {
    service.script("GET", "/api/v1/silent/", FakeReply::noReply());
    service.script("GET", "/files/silent.lab", FakeReply::noReply());
    QFuture<QJsonValue> request = server->getPath("silent/");
    QFuture<QByteArray> file = server->downloadFileFromPath(at("files/silent.lab"));
    spinUntil([&] { return service.requests().size() == 2; });
    const std::optional<Error> fileError = failureAfter(file, 10s);
    ASSERT_TRUE(fileError);
    EXPECT_EQ(fileError->domain(), HttpClient::errorDomain);  // as the HTTP client gives it
    EXPECT_EQ(fileError->code(), HttpClient::TimedOut);
    const std::optional<Error> error = failureAfter(request, 20s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -1005);
    EXPECT_EQ(error->message(), "There was a problem reaching the server. Please check your connection and try again.");
}

// Program files come as bytes, without the token, and only as plain text, JSON or octet stream;
// their failures come as the HTTP client gives them.
TEST_F(ServerManagerRequestTest, ProgramFilesComeRawWithoutTokenAndOnlyInTheirThreeTypes) {
    signIn("s3cret");
    service.script("GET", "/files/a.lab", FakeReply::raw(200, "application/octet-stream", "{\"data\": 1}"));
    service.script("GET", "/files/b.lab", FakeReply::raw(200, "text/plain; charset=utf-8", "plain"));
    service.script("GET", "/files/page.html", FakeReply::raw(200, "text/html", "<html></html>"));
    service.script("GET", "/files/gone.lab", FakeReply::serviceError(404, 7, "gone"));
    EXPECT_EQ(valueOf(server->downloadFileFromPath(at("files/a.lab"))), QByteArray("{\"data\": 1}"));
    EXPECT_EQ(valueOf(server->downloadFileFromPath(at("files/b.lab"))), QByteArray("plain"));
    for (const RecordedRequest& request : service.requests()) EXPECT_FALSE(request.header("Authorization"));
    const std::optional<Error> html = failureOf(server->downloadFileFromPath(at("files/page.html")));
    ASSERT_TRUE(html);
    EXPECT_EQ(html->domain(), ServiceClient::validationErrorDomain);
    EXPECT_EQ(html->code(), ServiceClient::UnacceptableContentType);
    const std::optional<Error> gone = failureOf(server->downloadFileFromPath(at("files/gone.lab")));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->domain(), ServiceClient::validationErrorDomain);
    EXPECT_EQ(gone->code(), ServiceClient::UnacceptableStatusCode);
    EXPECT_EQ(gone->userInfo().value("status").toInt(), 404);
}

// The shipped configuration names hosts under ".invalid": requests fail at once as offline,
// without a name lookup.
TEST_F(ServerManagerRequestTest, ShippedHostsUnderInvalidFailAtOnceAsOffline) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")}});
    ConfigManager shippedConfig;
    ServerManager shipped(shippedConfig, serviceAccounts, reachability);
    const std::optional<Error> error = failureOf(shipped.getPath("remixes/"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -1005);
    EXPECT_TRUE(service.requests().isEmpty());
}

}  // namespace
