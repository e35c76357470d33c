/*
 * Runs HttpSessionManager against a real HTTP server on the loopback address and checks requests,
 * answers, failures, logging and cancellation. The fixture's server echoes a request back as JSON,
 * so a test can see what was really sent. Handlers are delivered through a ManualQueue installed
 * as the main queue, so they run only when a test drains it; wait does that while it spins the
 * event loop. A Handled records what the handlers got. Session teardown is the exception: its
 * cancellation arrives without draining the queue.
 */
#include "app/platform/Error.h"
#include "app/foundation/util/HttpSessionManager.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/SpinUntil.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace kuldar;
using kuldar::test::MessageCapture;
using kuldar::test::spinUntil;

namespace {

// What a task's handlers received.
struct Handled {
    // Set last by both handlers, so once it is true the other fields are filled in.
    bool done = false;
    // Stays null when the failure came without a task.
    HttpDataTask* task = nullptr;
    std::optional<QJsonValue> object;
    std::optional<Error> error;

    // The handler keeps a pointer to this object, which must therefore stay in place until the
    // task has ended.
    HttpDataTask::Success success() {
        return [this](HttpDataTask* t, const QJsonValue& value) { task = t, object = value, done = true; };
    }
    HttpDataTask::Failure failure() {
        return [this](HttpDataTask* t, const Error& e) { task = t, error = e, done = true; };
    }
};

// A loopback service that echoes what it was sent, under /api/v1/.
class HttpSessionManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Installed before any session exists, so that whatever a session posts to the main queue
        // lands in this one.
        MainQueue::install(&queue);
        server.route("/api/v1/echo", [](const QHttpServerRequest& request) {
            QJsonObject echo{{"method", QString::fromLatin1(methodName(request.method()))},
                             {"path", request.url().path()},
                             {"query", request.url().query()},
                             {"body", QString::fromUtf8(request.body())},
                             {"type", QString::fromUtf8(request.value("Content-Type"))}};
            return QHttpServerResponse(echo);
        });
        // 204 carries no body, which tests how an answer with nothing to parse is reported.
        server.route("/api/v1/empty", [] { return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent); });
        server.route("/api/v1/bare", [] { return QHttpServerResponse("application/json", "true"); });
        server.route("/api/v1/missing", [] {
            return QHttpServerResponse("application/json", R"({"detail": "no"})", QHttpServerResponse::StatusCode::NotFound);
        });
        // The system picks a free port, so parallel runs do not collide. A port of 0 means that
        // listening failed, which the next line catches.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_GT(port, 0);
        session = std::make_unique<HttpSessionManager>(QUrl(QString("http://127.0.0.1:%1/api/v1/").arg(port)));
    }
    void TearDown() override {
        // The session goes first, while the queue is still installed, because its end may still
        // call handlers. The queue is then uninstalled before the fixture destroys it.
        session.reset();
        MainQueue::install(nullptr);
    }

    static const char* methodName(QHttpServerRequest::Method method) {
        switch (method) {
        case QHttpServerRequest::Method::Get: return "GET";
        case QHttpServerRequest::Method::Post: return "POST";
        case QHttpServerRequest::Method::Options: return "OPTIONS";
        case QHttpServerRequest::Method::Delete: return "DELETE";
        default: return "OTHER";
        }
    }

    // Runs the event loop and the main queue's due tasks until a handler ran.
    void wait(Handled& handled) {
        spinUntil([&] {
            // Drained on every turn: the network answer needs the event loop, but the handler it
            // leads to waits in the queue.
            queue.runUntilIdle();
            return handled.done;
        });
    }

    ManualQueue queue;
    QHttpServer server;
    quint16 port = 0;
    std::unique_ptr<HttpSessionManager> session;
};

TEST_F(HttpSessionManagerTest, OptionsResolvesARelativeAddressAgainstTheBaseAndIsSentAtOnce) {
    Handled handled;
    HttpDataTask* task = session->OPTIONS("echo", handled.success(), handled.failure());
    ASSERT_NE(task, nullptr);
    // No resume was called, so OPTIONS starts its task itself, unlike dataTask.
    EXPECT_EQ(task->state(), HttpDataTask::State::Running);
    EXPECT_EQ(task->originalRequest().url, QUrl(QString("http://127.0.0.1:%1/api/v1/echo").arg(port)));
    wait(handled);
    ASSERT_TRUE(handled.object) << (handled.error ? handled.error->message().toStdString() : "");
    EXPECT_EQ(handled.task, task);
    EXPECT_EQ((*handled.object)["method"].toString(), "OPTIONS");
    EXPECT_EQ((*handled.object)["path"].toString(), "/api/v1/echo");
}

// Parameters go into the query of a GET and into a JSON body otherwise; a task waits for its
// resume; absolute addresses stay as they are.
TEST_F(HttpSessionManagerTest, TasksCarryTheirParametersAndStartOnlyWhenResumed) {
    Handled get;
    HttpDataTask* getTask = session->dataTask("GET", "echo", {{"page", 2}, {"q", "a b"}}, {}, {}, get.success(), get.failure());
    ASSERT_NE(getTask, nullptr);
    EXPECT_EQ(getTask->state(), HttpDataTask::State::Suspended);
    getTask->resume();
    wait(get);
    ASSERT_TRUE(get.object);
    const QUrlQuery query((*get.object)["query"].toString());
    EXPECT_EQ(query.queryItemValue("page"), "2");
    // Decoding first keeps the check independent of how the space was escaped in the address.
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), "a b");

    Handled post;
    // Progress may be reported several times, so the largest count is kept. At the end it must
    // equal the body's length, 16 bytes for {"name":"Rover"}.
    qint64 sent = 0;
    const QString absolute = QString("http://127.0.0.1:%1/api/v1/echo").arg(port);
    HttpDataTask* postTask = session->dataTask(
        "POST", absolute, {{"name", "Rover"}}, [&](qint64 done, qint64) { sent = std::max(sent, done); }, {}, post.success(),
        post.failure());
    postTask->resume();
    wait(post);
    ASSERT_TRUE(post.object);
    EXPECT_EQ((*post.object)["method"].toString(), "POST");
    EXPECT_EQ((*post.object)["body"].toString(), R"({"name":"Rover"})");
    EXPECT_EQ((*post.object)["type"].toString(), "application/json");
    EXPECT_EQ(sent, qint64(QByteArray(R"({"name":"Rover"})").size()));
}

TEST_F(HttpSessionManagerTest, AnswersBecomeJsonValuesOrFailures) {
    struct Row {
        const char* path;
        std::optional<QJsonValue> object;
        std::optional<int> status;
    };
    // An empty answer is a success holding JSON null, which differs from no object at all. A bare
    // true shows that the top level need not be an object or array. For the 404 the failure's code
    // is the HTTP status, and the JSON body does not count as a result.
    const Row rows[] = {
        {"empty", QJsonValue(QJsonValue::Null), std::nullopt},
        {"bare", QJsonValue(true), std::nullopt},
        {"missing", std::nullopt, 404},
    };
    for (const Row& row : rows) {
        Handled handled;
        session->dataTask("GET", row.path, {}, {}, {}, handled.success(), handled.failure())->resume();
        wait(handled);
        EXPECT_EQ(handled.object, row.object) << row.path;
        EXPECT_EQ(handled.error ? std::optional(handled.error->code()) : std::nullopt, row.status) << row.path;
    }
}

// An address no request can be made of fails on a later turn, without a task; only http and
// https are ever sent.
TEST_F(HttpSessionManagerTest, AddressesThatCannotBeSentFailLaterWithoutATask) {
    // One well-formed address of a local file, one that does not parse and one of another network
    // scheme: all three fail in the same way.
    for (const QString& address : {QString("file:///etc/passwd"), QString("http://[broken"), QString("ftp://host.example/x")}) {
        HttpSessionManager bare;
        Handled handled;
        // The null result is not the only sign of failure: the handler is still called, so a
        // caller can rely on it alone.
        EXPECT_EQ(bare.dataTask("GET", address, {}, {}, {}, handled.success(), handled.failure()), nullptr);
        EXPECT_FALSE(handled.done);  // not during the call
        // Draining the queue is enough, since no network traffic is involved.
        queue.runUntilIdle();
        ASSERT_TRUE(handled.done) << address.toStdString();
        EXPECT_EQ(handled.task, nullptr);
        ASSERT_TRUE(handled.error);
        EXPECT_EQ(handled.error->domain(), HttpRequestSerializer::errorDomain);
    }
    // Without a base a relative address has no host to go to, so OPTIONS fails by the same route
    // as dataTask.
    HttpSessionManager bare;
    Handled none;
    EXPECT_EQ(bare.OPTIONS("relative/without/base", none.success(), none.failure()), nullptr);
    queue.runUntilIdle();
    EXPECT_TRUE(none.error);
}

// Sign-in parameters and tokens never reach the log: a request is logged by method and path.
TEST_F(HttpSessionManagerTest, LogsTheMethodAndPathOnly) {
    // Capturing starts before the request is made, because the line is written as the task is
    // created or sent.
    const MessageCapture log;
    Handled handled;
    // One secret sits in the query and one in the body, so the single search for "secret" below
    // covers both.
    session->dataTask("POST", "echo?token=secret-token", {{"password", "secret-password"}}, {}, {}, handled.success(),
                      handled.failure())
        ->resume();
    wait(handled);
    const QString all = log.messages().join('\n');
    EXPECT_TRUE(all.contains("dataTask method: POST, path: /api/v1/echo")) << all.toStdString();
    EXPECT_FALSE(all.contains("secret")) << all.toStdString();
}

// A session that goes while its request is on the way still ends the task: the failure handler
// hears of the cancellation once, so nothing waits for an answer in vain.
TEST_F(HttpSessionManagerTest, ASessionThatGoesEndsItsTasksAsCancelled) {
    QTcpServer silent;  // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto going = std::make_unique<HttpSessionManager>(QUrl(QString("http://127.0.0.1:%1/").arg(silent.serverPort())));
    int calls = 0;
    Handled handled;
    // Kept outside the wrapper, which counts each call and then records it; a second call would
    // show in the count.
    const HttpDataTask::Failure failure = handled.failure();
    going->dataTask("GET", "never", {}, {}, {}, handled.success(), [&](HttpDataTask* task, const Error& error) {
        ++calls;
        failure(task, error);
    })->resume();
    // Waits for the connection, so that the session is destroyed with its request under way and
    // not before it has begun.
    spinUntil([&] { return silent.hasPendingConnections(); });
    going.reset();
    // Checked straight after the reset with no turn of the queue between, so the failure handler
    // must have run during the destruction.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(handled.error);
    EXPECT_EQ(handled.error->domain(), HttpClient::errorDomain);
    EXPECT_EQ(handled.error->code(), HttpClient::Cancelled);
}

}  // namespace
