/*
 * Sends real requests over loopback sockets while the client's time-outs run on a manual queue.
 * The two clocks are separate: network traffic moves when the Qt event loop spins, time-outs move
 * when a test calls queue.advance. A test that mixes them first waits for the bytes it expects and
 * then advances the time. One server answers proper HTTP by route; the other hands its raw socket
 * to the test, which can stall, cut or drop the answer. failureOf waits for a request to end and
 * turns its outcome into an optional Error.
 */
#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"
#include "app/platform/KdrHttpClientAdapter.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QNetworkReply>
#include <QPointer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace kuldar;
using namespace std::chrono_literals;
using kuldar::test::spinUntil;

namespace {

// Spins the event loop instead of blocking, because the replies and the servers need this same
// thread to make progress. Once the future has finished, waitForFinished returns at once or
// rethrows the stored error. Nothing comes back when no Error was thrown, so a test checks for
// that before it calls result(), which would throw the error again. The copy taken here shares its
// state with the caller's future.
template <typename T>
std::optional<Error> failureOf(QFuture<T> future) {
    spinUntil([&] { return future.isFinished(); });
    if (!future.isFinished()) {
        ADD_FAILURE() << "the request never finished";  // waiting for it would hang the suite
        return Error(QStringLiteral("test"), 0, QStringLiteral("unfinished"));
    }
    try {
        future.waitForFinished();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// A loopback content service, and a bare socket server for answers HTTP cannot describe.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        // Echoes what arrived, so a test can see what the client really sent. The JSON is joined
        // from strings without escaping: bodies and header values sent to this route must hold no
        // quotes or backslashes.
        server.route("/ok", [](const QHttpServerRequest& request) {
            return QHttpServerResponse("application/json",
                                       QByteArray(R"({"method": ")") + (request.method() == QHttpServerRequest::Method::Post ? "POST" : "GET") +
                                           R"(", "body": ")" + request.body() + R"(", "cookie": ")" +
                                           request.value("Cookie") + R"(", "token": ")" + request.value("Authorization") + R"("})");
        });
        server.route("/missing", [] {
            return QHttpServerResponse("application/json", R"({"errors": [{"code": 404, "message": "Not here"}]})",
                                       QHttpServerResponse::StatusCode::NotFound);
        });
        server.route("/text", [] { return QHttpServerResponse("text/html", "<html>maintenance</html>"); });
        server.route("/setcookie", [] {
            QHttpServerResponse response("text/plain", "ok");
            response.setHeader("Set-Cookie", "session=secret");
            return response;
        });
        // Without a port given, the system picks a free one, so runs side by side don't collide. A
        // result of 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(raw.listen(QHostAddress::LocalHost));
    }
    void TearDown() override { MainQueue::install(nullptr); }

    QUrl url(const QString& path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(path)); }
    QUrl rawUrl() const { return QUrl(QString("http://127.0.0.1:%1/raw").arg(raw.serverPort())); }

    // The bare server reads the request, then `answer` does what it likes with the socket.
    void onRawRequest(std::function<void(QTcpSocket*)> answer) {
        // Call it once in a test: a second call would add another handler for the same pending
        // connections. The answer runs on each readyRead, not once per parsed request, so a
        // request arriving in pieces can call it and raise rawRequests more than once unless the
        // answer closes the socket.
        QObject::connect(&raw, &QTcpServer::newConnection, &raw, [this, answer] {
            QTcpSocket* socket = raw.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, answer] {
                socket->readAll();
                rawRequests++;
                answer(socket);
            });
        });
    }

    // Members are destroyed in reverse order: the client goes first, while both servers and the
    // queue still exist.
    ManualQueue queue;
    QHttpServer server;
    quint16 port = 0;
    QTcpServer raw;
    int rawRequests = 0;
    HttpClient client;
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndReadsTheJsonAnswer) {
    HttpRequest request;
    request.method = "POST";
    request.url = url("/ok");
    request.headers = {{"Authorization", "Token abc"}, {"Content-Type", "application/json"}};
    request.body = "hello";
    QFuture<HttpResponse> future = client.send(request);
    ASSERT_EQ(failureOf(future), std::nullopt);
    const HttpResponse response = future.result();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.header("content-type"), "application/json");
    const QJsonObject json = HttpClient::json(response).object();
    EXPECT_EQ(json["method"].toString(), "POST");
    EXPECT_EQ(json["body"].toString(), "hello");
    EXPECT_EQ(json["token"].toString(), "Token abc");
}

TEST_F(HttpClientTest, CookiesAreNeitherKeptNorSent) {
    HttpRequest request;
    request.url = url("/setcookie");
    ASSERT_EQ(failureOf(client.send(request)), std::nullopt);
    // Same client and same host as the answer that set the cookie, so a cookie jar would send it
    // back here, and the route would echo it.
    request.url = url("/ok");
    QFuture<HttpResponse> second = client.send(request);
    ASSERT_EQ(failureOf(second), std::nullopt);
    EXPECT_EQ(HttpClient::json(second.result()).object()["cookie"].toString(), "");
}

TEST_F(HttpClientTest, ErrorStatusFailsWithTheStatusAndKeepsTheBody) {
    HttpRequest request;
    request.url = url("/missing");
    const auto error = failureOf(client.send(request));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), HttpClient::statusDomain);
    EXPECT_EQ(error->code(), 404);
    EXPECT_TRUE(error->userInfo().value("body").toByteArray().contains("Not here"));
    // The same request again, with the status now left to the caller: the 404 arrives as an
    // ordinary response instead of an error.
    request.failOnErrorStatus = false;
    QFuture<HttpResponse> plain = client.send(request);
    ASSERT_EQ(failureOf(plain), std::nullopt);
    EXPECT_EQ(plain.result().status, 404);
}

TEST_F(HttpClientTest, ReportsTheProgressOfBodyAndAnswer) {
    HttpRequest request;
    request.method = "POST";
    request.url = url("/ok");
    request.body = "hello";
    QList<QPair<qint64, qint64>> sent, received;
    // Both callbacks write to the local lists by reference, so the request has to end before the
    // test does; failureOf sees to that below.
    request.uploadProgress = [&](qint64 done, qint64 total) { sent.append({done, total}); };
    request.downloadProgress = [&](qint64 done, qint64 total) { received.append({done, total}); };
    QFuture<HttpResponse> future = client.send(request);
    ASSERT_EQ(failureOf(future), std::nullopt);
    EXPECT_TRUE(sent.contains(QPair<qint64, qint64>(5, 5)));  // Qt may report (0, 0) once the body is out
    ASSERT_FALSE(received.isEmpty());
    const qint64 size = future.result().body.size();
    EXPECT_EQ(received.last(), (QPair<qint64, qint64>(size, size)));
}

TEST_F(HttpClientTest, BodyThatIsNotJsonIsAnError) {
    HttpRequest request;
    request.url = url("/text");
    QFuture<HttpResponse> future = client.send(request);
    ASSERT_EQ(failureOf(future), std::nullopt);
    // The request itself succeeded above: sending doesn't judge the body, and the error comes only
    // from parsing it.
    try {
        HttpClient::json(future.result());
        FAIL() << "parsed";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), HttpClient::CannotParseResponse);
    }
}

// An answer over the limit fails as soon as it says its length, or, without one, as soon as its
// bytes pass the limit: the client never holds it whole. One within the limit is read.
TEST_F(HttpClientTest, AnAnswerOverItsSizeLimitIsRefused) {
    onRawRequest([](QTcpSocket* socket) {
        // Gives no Content-Length and announces a close, so the end of the body would be known
        // only from the connection closing. It stays open here, and the client has to decide on
        // the 3000 bytes that came.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
        socket->write(QByteArray(3000, 'x'));
        socket->flush();
        // The rest never comes: the client must give up on the bytes it has.
    });
    server.route("/big", [] { return QHttpServerResponse("application/octet-stream", QByteArray(5000, 'y')); });
    struct Case {
        const char* name;
        QUrl url;
        qint64 limit;
        bool refused;
    };
    // The limit is inclusive: 5000 bytes pass a limit of 5000 and fail one of 4999. The streamed
    // case has 3000 bytes against 2000 and no announced length to go by.
    for (const Case& c : {Case{"announced", url("/big"), 4999, true}, Case{"streamed", rawUrl(), 2000, true},
                          Case{"within", url("/big"), 5000, false}}) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = c.url;
        request.maximumBodySize = c.limit;
        QFuture<HttpResponse> future = client.send(request);
        const auto error = failureOf(future);
        if (!c.refused) {
            ASSERT_EQ(error, std::nullopt);
            EXPECT_EQ(future.result().body.size(), 5000);
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), HttpClient::errorDomain);
        EXPECT_EQ(error->code(), HttpClient::ResponseTooLarge);
    }
}

TEST(HttpClientJson, ReadsEveryJsonValueAndRefusesTheRest) {
    auto valueOf = [](const char* body) {
        HttpResponse response;
        response.body = body;
        return HttpClient::jsonValue(response);
    };
    EXPECT_EQ(valueOf("true"), QJsonValue(true));
    EXPECT_EQ(valueOf(" \"text\" "), QJsonValue("text"));
    EXPECT_EQ(valueOf("[1, 2]").toArray().size(), 2);
    EXPECT_EQ(valueOf(R"({"a": 1})")["a"].toInt(), 1);
    EXPECT_TRUE(valueOf("").isNull());
    EXPECT_TRUE(valueOf("null").isNull());
    // The second text guards against parsing by wrapping the body in brackets: it would become
    // "[1], [2]", where the first array closes early. "true false" starts with a good value, so
    // what follows a value has to be checked as well.
    for (const char* broken : {"{", "1], [2", "<html>", "true false"}) {
        try {
            valueOf(broken);
            ADD_FAILURE() << broken;
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), HttpClient::CannotParseResponse) << broken;
        }
    }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOutOnTheMainQueue) {
    onRawRequest([](QTcpSocket*) {});
    HttpRequest request;
    request.url = rawUrl();
    request.timeout = 15s;
    QFuture<HttpResponse> future = client.send(request);
    // The request must have reached the server before time moves, so that the time-out strikes
    // while an answer is awaited. Then 14s leave it open, and one more second completes the 15.
    spinUntil([&] { return rawRequests > 0; });
    queue.advance(14s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(future.isFinished());
    queue.advance(1s);
    const auto error = failureOf(future);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), HttpClient::errorDomain);
    EXPECT_EQ(error->code(), HttpClient::TimedOut);
}

// With the idle rule the time-out counts from the last bytes that came in: an answer that keeps
// trickling in for longer than the time-out still arrives; without it, it is cut off.
TEST_F(HttpClientTest, IdleTimeOutCountsFromTheLastBytesThatMoved) {
    QPointer<QTcpSocket> answering;
    onRawRequest([&](QTcpSocket* socket) {
        answering = socket;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nabc");
    });
    // The bytes of the answer the client holds so far.
    auto received = [this] {
        const QList<QNetworkReply*> replies = client.findChildren<QNetworkReply*>();
        return replies.isEmpty() ? qint64(-1) : replies.first()->bytesAvailable();
    };
    // Each round advances 20s against a time-out of 30s. With the idle rule, "def" restarts the
    // count, so the second 20s pass and "ghi" completes the nine bytes. Without it the second
    // round reaches 40s from the start, the request times out and the loop stops before "ghi" is
    // written.
    for (const bool idle : {true, false}) {
        HttpRequest request;
        request.url = rawUrl();
        request.timeout = 30s;
        request.timeoutWhenIdle = idle;
        QFuture<HttpResponse> future = client.send(request);
        qint64 expected = 3;
        for (const QByteArray& more : {QByteArray("def"), QByteArray("ghi")}) {
            // The bytes must be in the client's hands before the time moves. Otherwise two
            // advances could fall into one idle stretch, 40s in all, and time out an answer that
            // was still coming.
            spinUntil([&] { return future.isFinished() || received() == expected; });
            queue.advance(20s);
            QCoreApplication::processEvents();
            if (future.isFinished()) break;
            answering->write(more);
            expected += more.size();
        }
        const auto error = failureOf(future);
        if (idle) {
            ASSERT_EQ(error, std::nullopt);
            EXPECT_EQ(future.result().body, "abcdefghi");
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code(), HttpClient::TimedOut);
        }
        // Closes the connection so that the next round doesn't carry on with this one. The pointer
        // is null if the socket has already been deleted.
        if (answering) answering->abort();
    }
}

// A request carrying a secret follows a redirect only to the same scheme, host and port.
TEST_F(HttpClientTest, RedirectsCanBeKeptOnTheirOrigin) {
    onRawRequest([this](QTcpSocket* socket) {
        // The empty length completes this answer while the connection stays open. The target lies
        // on the other server: same scheme and host, but another port, which is enough to make it
        // another origin.
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + url("/ok").toEncoded() + "\r\nContent-Length: 0\r\n\r\n");
    });
    HttpRequest request;
    request.url = rawUrl();
    request.headers = {{"Authorization", "Token abc"}};
    request.redirectsStayOnOrigin = true;
    QFuture<HttpResponse> kept = client.send(request);
    ASSERT_EQ(failureOf(kept), std::nullopt);
    EXPECT_EQ(kept.result().status, 302);  // not followed: the other port is another origin
    request.redirectsStayOnOrigin = false;
    QFuture<HttpResponse> followed = client.send(request);
    ASSERT_EQ(failureOf(followed), std::nullopt);
    EXPECT_EQ(followed.result().status, 200);
}

// A connection dropped before the answer, or after its headers and half its body: a failure,
// never a short answer.
TEST_F(HttpClientTest, DroppedConnectionIsAnError) {
    const QList<std::function<void(QTcpSocket*)>> drops{
        [](QTcpSocket* socket) { socket->abort(); },
        [](QTcpSocket* socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 8192\r\n\r\n" + QByteArray(4096, 'z'));
            socket->disconnectFromHost();  // once what was written has gone
        }};
    // The counter is shared because the handler is copied into each connection's lambda; a plain
    // captured number would start again at 0 in every copy. Each connection takes the next drop,
    // and past the end of the list value() falls back to the first, so a further attempt would
    // meet a dropped connection too.
    onRawRequest([drops, next = std::make_shared<qsizetype>(0)](QTcpSocket* socket) { drops.value((*next)++, drops.first())(socket); });
    for (qsizetype each = 0; each < drops.size(); ++each) {
        HttpRequest request;
        request.url = rawUrl();
        const auto error = failureOf(client.send(request));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), HttpClient::errorDomain);
        EXPECT_EQ(error->code(), HttpClient::ConnectionLost);
    }
}

// A request that creates or changes something is not sent again behind the caller's back when
// its connection closes before the answer: the service may have done it already.
TEST_F(HttpClientTest, ARequestThatCreatesIsSentOnceWhenItsAnswerIsLost) {
    onRawRequest([](QTcpSocket* socket) { socket->abort(); });
    // A body, no body and one of 204800 bytes, which may reach the server in several reads. The
    // socket is aborted at the first read, so rawRequests counts one per connection and a second
    // attempt would show as 2.
    const struct {
        QByteArray method;
        QByteArray body;
    } rows[] = {{"POST", R"({"title": "Square"})"}, {"POST", ""}, {"PATCH", QByteArray(200 * 1024, 'p')}};
    for (const auto& row : rows) {
        rawRequests = 0;
        HttpRequest request;
        request.method = row.method;
        request.url = rawUrl();
        request.body = row.body;
        const auto error = failureOf(client.send(request));
        ASSERT_TRUE(error) << row.method.constData() << " " << row.body.size();
        EXPECT_EQ(error->code(), HttpClient::ConnectionLost) << row.method.constData() << " " << row.body.size();
        EXPECT_EQ(rawRequests, 1) << row.method.constData() << " " << row.body.size();
    }
}

TEST_F(HttpClientTest, ClosedPortCannotConnect) {
    // A port that was listening a moment ago and is closed now, so the connection is refused
    // without guessing at an unused number.
    const quint16 closed = raw.serverPort();
    raw.close();
    HttpRequest request;
    request.url = QUrl(QString("http://127.0.0.1:%1/").arg(closed));
    const auto error = failureOf(client.send(request));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), HttpClient::CannotConnect);
}

// Sends two requests at once, one to each server, and waits for both callbacks. A 404 counts as an
// answer with its status and body, while a dropped connection sets transportError; neither reaches
// the caller as an exception.
TEST_F(HttpClientTest, ToyLayerAdapterGivesStatusAndBodyOrTransportError) {
    KdrHttpClientAdapter adapter(&client);
    std::optional<KDRHttpResponse> answered, failed;
    adapter.send(KDRHttpRequest{"GET", url("/missing").toString().toStdString(), {}, {}, 15s, true},
                 [&](const KDRHttpResponse& response) { answered = response; });
    onRawRequest([](QTcpSocket* socket) { socket->abort(); });
    adapter.send(KDRHttpRequest{"POST", rawUrl().toString().toStdString(), {}, {'x'}, 15s, true},
                 [&](const KDRHttpResponse& response) { failed = response; });
    spinUntil([&] { return answered && failed; });
    // Checked before the optionals are read, because the spin can also end without both answers
    // having come.
    ASSERT_TRUE(answered && failed);
    EXPECT_FALSE(answered->transportError);
    EXPECT_EQ(answered->status, 404);
    EXPECT_FALSE(answered->body.empty());
    EXPECT_TRUE(failed->transportError);
}

}  // namespace
