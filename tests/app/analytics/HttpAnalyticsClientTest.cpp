/*
 * Sends events from HttpAnalyticsClient to a real HTTP server on the loopback interface and checks
 * the posts that arrive, then tests the parser of the endpoint's configuration. A post travels
 * from logEvent through the network to the route handler, which stores it in the fixture. Client
 * and server share the test's thread, so a test has to spin the event loop until the expected
 * count is reached before it looks. Failed deliveries show up as lines in the temporary crash
 * reporter.
 */
#include "app/analytics/AnalyticsConfiguration.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/HttpAnalyticsClient.h"
#include "app/platform/Error.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/support/SpinUntil.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// One post as the server saw it: the parsed JSON body, and the key header, which is empty when the
// header was not sent.
struct Received {
    QJsonObject body;
    QByteArray key;
};

// A loopback analytics service that keeps what it receives.
class HttpAnalyticsClientTest : public testing::Test {
protected:
    void SetUp() override {
        Analytics::setShared(testVocabulary());
        server.route("/events", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest& request) {
            // Stored before the answer is chosen, so a post that is answered with an error still
            // counts as received.
            received.push_back({QJsonDocument::fromJson(request.body()).object(), request.value(HttpAnalyticsClient::keyHeader)});
            // Fails the next failNext posts. With 1, the first post tests 1 > 0 and gets status
            // 500; the second tests 0 > 0 and is accepted. The counter goes on below zero, which
            // is why it is a signed int.
            return QHttpServerResponse(failNext-- > 0 ? QHttpServerResponse::StatusCode::InternalServerError
                                                      : QHttpServerResponse::StatusCode::Accepted);
        });
        // No port is asked for, so the system picks a free one and parallel runs do not clash. A
        // result of 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
    }
    void TearDown() override { Analytics::setShared(nullptr); }

    QUrl endpoint() const { return QUrl(QString("http://127.0.0.1:%1/events").arg(port)); }
    // Counts the client's failure lines in the log, one for each event it gave up on.
    std::size_t notDelivered() const { return std::size_t(reporter.text().count("Analytics: an event was not delivered")); }

    QHttpServer server;
    quint16 port = 0;
    std::vector<Received> received;
    int failNext = 0;
    TemporaryCrashReporter reporter;
};

}  // namespace

TEST_F(HttpAnalyticsClientTest, ManagerPostsTheLowerCasedEventWithTheKeyInTheHeaderOnly) {
    HttpAnalyticsClient client(endpoint(), &reporter);
    const InstalledClient installed(&client);
    const FixedKeySource keySource(QStringLiteral("secret-key-5150"));
    FakeReachability reachability;
    // The client must be installed by now, because the manager hands over the key while it is
    // being constructed. No robot state is set, which is why robot is "none" below.
    AnalyticsManager manager(&keySource);
    manager.setCrashReporter(&reporter);
    manager.setReachability(&reachability);

    manager.trackEvent("Program Saved", {{"Level", "Hard"}, {"Steps", 4}});
    manager.trackError("Sensor DB Exception", Error("RobotSensorData", 3, "Closed"));
    spinUntil([&] { return received.size() == 2; });

    // An ASSERT, since the indexing below needs both posts to be there if the wait ended without
    // them.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].key, "secret-key-5150");
    EXPECT_EQ(received[0].body.value("event"), "program saved");
    EXPECT_EQ(received[0].body.value("properties").toObject(),
              (QJsonObject{{"level", "hard"}, {"steps", 4}, {"robot", "none"}, {"online", "yes"}}));
    // The time differs from run to run, so just its presence is checked.
    EXPECT_FALSE(received[0].body.value("time").toString().isEmpty());
    EXPECT_FALSE(received[0].body.contains("user_id"));
    EXPECT_EQ(received[1].body.value("event"), "Error");
    // The key may travel in the header alone. The whole serialised body is searched, so it would
    // be found under whatever name it was placed.
    for (const Received& post : received)
        EXPECT_FALSE(QJsonDocument(post.body).toJson().contains("secret-key-5150"));
    EXPECT_FALSE(reporter.text().contains("secret-key-5150"));
    EXPECT_EQ(notDelivered(), 0u);
}

TEST_F(HttpAnalyticsClientTest, EventsArriveOneAtATimeInOrderAndAFailedOneIsDroppedWithALine) {
    HttpAnalyticsClient client(endpoint(), &reporter);
    // The first post, "event 0", is answered with status 500 and the other four are accepted.
    failNext = 1;
    for (int i = 0; i < 5; ++i) client.logEvent(QString("event %1").arg(i), {});
    spinUntil([&] { return received.size() == 5; });

    // Five events give five posts in the order they were logged, although the first failed.
    // Sending it again would put a second "event 0" among them and break the comparison below.
    ASSERT_EQ(received.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(received[std::size_t(i)].body.value("event"), QString("event %1").arg(i));
    // No key was set: no key header.
    EXPECT_TRUE(received[0].key.isEmpty());
    EXPECT_EQ(notDelivered(), 1u);
    EXPECT_TRUE(reporter.text().contains("status 500"));
}

TEST_F(HttpAnalyticsClientTest, RefusedConnectionDropsEachEventWithOneLine) {
    // Finds a port where nothing listens: a server takes a free one and then gives it up. The
    // number is read before close(), as serverPort() is 0 on a server that is not listening.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QString("http://127.0.0.1:%1/events").arg(closed.serverPort()));
    closed.close();

    HttpAnalyticsClient client(nowhere, &reporter);
    client.setApiKey("secret-key-5150");
    client.logEvent("first", {});
    client.logEvent("second", {});
    // No request reaches the fixture's server here, so the wait is for the log lines instead of
    // for received posts.
    spinUntil([&] { return notDelivered() == 2; });
    EXPECT_EQ(notDelivered(), 2u);
    EXPECT_EQ(reporter.lines().size(), 2);
    EXPECT_FALSE(reporter.text().contains("secret-key-5150"));
}

TEST_F(HttpAnalyticsClientTest, UserIdTravelsOnlyWithoutChildPrivacy) {
    HttpAnalyticsClient open(endpoint(), &reporter);
    open.setUserId("user-7");
    open.logEvent("open", {});
    // The two clients send independently of each other. Waiting here fixes which post is
    // received[0] and which is received[1].
    spinUntil([&] { return received.size() == 1; });

    HttpAnalyticsClient protectedClient(endpoint(), &reporter);
    protectedClient.setUserId("user-7");
    // Privacy is turned on after the id was set, and the id must still be left out of the post.
    protectedClient.enableChildPrivacy();
    protectedClient.logEvent("protected", {});
    spinUntil([&] { return received.size() == 2; });

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body.value("user_id"), "user-7");
    EXPECT_FALSE(received[1].body.contains("user_id"));
}

TEST_F(HttpAnalyticsClientTest, WithoutAnEndpointNothingIsPosted) {
    HttpAnalyticsClient client(std::nullopt, &reporter);
    client.logEvent("kept local", {{"a", 1}});
    // That nothing is sent cannot be waited for, so a second client with an endpoint posts
    // afterwards. Once its event has arrived, it must be the only one.
    HttpAnalyticsClient other(endpoint(), &reporter);
    other.logEvent("posted", {});
    spinUntil([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body.value("event"), "posted");
}

TEST(AnalyticsConfiguration, ReadsTheEndpointAndRefusesWhatItCannotTrust) {
    // Comment lines, blank lines and spaces around the key and the value are skipped. Plain http
    // is accepted just below for localhost and [::1], where the traffic stays on the machine.
    const auto parsed = AnalyticsConfiguration::parse("# where events go\n\n  endpoint = https://stats.example.org/v1/events  \n");
    EXPECT_EQ(parsed.endpoint, QUrl("https://stats.example.org/v1/events"));
    EXPECT_EQ(AnalyticsConfiguration::parse("endpoint=http://localhost:8080/e").endpoint, QUrl("http://localhost:8080/e"));
    EXPECT_EQ(AnalyticsConfiguration::parse("endpoint = http://[::1]:8080/e").endpoint, QUrl("http://[::1]:8080/e"));
    EXPECT_FALSE(AnalyticsConfiguration::parse("# nothing yet\n").endpoint);

    const struct {
        const char* text;
        int line;
    } refused[] = {
        {"endpoint = http://stats.example.org/events", 1},  // the key would travel in the clear
        {"endpoint = ftp://stats.example.org/events", 1},
        {"endpoint = https://", 1},
        {"\n# comment\nendpoint https://stats.example.org", 3},
        {"api-key = secret-value", 1},
    };
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.text);
        try {
            AnalyticsConfiguration::parse(bad.text);
            // Reached when parse() does not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            // The error carries the line number both as its code and in its message. The message
            // must not repeat the value, since a key put there by mistake would end up in logs.
            EXPECT_EQ(error.code(), bad.line);
            EXPECT_TRUE(error.message().contains(QString("line %1").arg(bad.line)));
            EXPECT_FALSE(error.message().contains("secret-value"));
        }
    }
}
