/*
 * Checks how failed answers and failed transfers become the error a caller receives: its domain,
 * code, message and details, and whether an expired session is announced. The row cases take the
 * whole path, from a scripted reply over HTTP to the failed future, while others hand a client
 * error straight to errorForOperation or ask for texts by code. The reading of an error body and
 * the making of plain domain errors are tested without a server. Cases on the fixture share its
 * reachability and its notification counter, so a case that depends on a particular value sets it
 * before asking.
 */
#include "tests/app/content/service/ServiceFixture.h"

#include "app/content/service/ErrorHelper.h"
#include "app/content/service/ServiceErrorBody.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

class ServiceErrorTest : public ServiceFixture {};

// The expected texts are written out here instead of being asked of the server manager, so a
// changed wording there fails these tests.
const QString sessionExpired = "Your session has expired. Please sign in again to continue.";
const QString noNetwork = "There was a problem reaching the server. Please check your connection and try again.";
// The number is the error's code, except that code 0 shows the HTTP status: a 500 page reads
// "(error code 500)" while the error's own code stays 0.
QString unexpected(int code) { return QString("An unexpected error has occurred (error code %1).").arg(code); }
// A success whose body cannot be read is no unexpected code: the user hears that the answer was unreadable.
const QString unreadable = "The server sent an answer that could not be read. Please try again later.";

// Every failed answer becomes the service error: the service's code and message where its body
// names them, else code 0 and a text from the status or the network's state.
TEST_F(ServiceErrorTest, FailedAnswersBecomeTheServiceErrorOfTheirBody) {
    // `online` is what the played reachability answers, not whether the fake replies: the offline
    // row still receives its 500. `notifications` counts the expired-session posts of that row
    // alone.
    struct Row {
        const char* name;
        FakeReply reply;
        bool online;
        int code;
        QString message;
        int notifications;
    };
    // Code 31 has a text in the table, which wins over "Bad credentials"; 999 has none, so the
    // service's own words are shown. A missing code or `true` reads as -1, but the text "abc" as
    // 0. A 401 without an errors list posts the notification, while a 403 named in the body gives
    // the session text and posts nothing.
    const Row rows[] = {
        {"code as text: the table's text", FakeReply::serviceError(400, "31", "Bad credentials"), true, 31,
         "Invalid username or password. Please check your sign-in details and try again.", 0},
        {"message array: its first text", FakeReply::serviceError(400, 999, QJsonArray{"First", "Second"}), true, 999, "First", 0},
        {"no code", FakeReply::serviceError(400, QJsonValue::Undefined, "Only a message"), true, -1, "Only a message", 0},
        {"code array", FakeReply::serviceError(400, QJsonArray{45}, QJsonValue::Undefined), true, 45,
         "This username is already registered.", 0},
        {"code of no usable form", FakeReply::serviceError(400, true, QJsonValue::Undefined), true, -1, unexpected(-1), 0},
        {"text that is no number", FakeReply::serviceError(400, "abc", "Said so"), true, 0, "Said so", 0},
        {"500 not JSON, online", FakeReply::raw(500, "text/html", "<html>down</html>"), true, 0, unexpected(500), 0},
        {"500 not JSON, offline", FakeReply::raw(500, "text/html", "<html>down</html>"), false, 0, noNetwork, 0},
        {"401 without errors", FakeReply::json(QJsonObject{{"detail", "Invalid token."}}, 401), true, 0, unexpected(401), 1},
        {"403 code in the body", FakeReply::serviceError(403, 403, "Forbidden"), true, 403, sessionExpired, 0},
        {"JSON that is no object", FakeReply::jsonText("[1]", 400), true, 0, unexpected(400), 0},
        {"200 with broken JSON", FakeReply::jsonText("{"), true, 0, unreadable, 0},
        {"200 with a page", FakeReply::raw(200, "text/html", "<html></html>"), true, 0, unreadable, 0},
        {"empty 404", FakeReply::raw(404, "", ""), true, 0, unexpected(404), 0},
        {"dropped connection", FakeReply::dropConnection(), true, -1005, noNetwork, 0},
    };
    // The 401 row expects one notification, and that takes a signed-in user.
    signIn("token-1");
    for (const Row& row : rows) {
        service.script("GET", "/api/v1/failing/", row.reply);
        // Set before the request, because it picks the text where the body names no error: the
        // same 500 page gives the status text online and the network text offline.
        reachability.reachable = row.online;
        // The observer keeps counting through the whole test, so without this reset the rows after
        // the 401 would still see its 1.
        expiredNotifications = 0;
        const std::optional<Error> error = failureOf(server->getPath("failing/"));
        // Ends the test at the first row that did not fail, since the checks below dereference the
        // error.
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->domain(), ServerManager::errorDomain) << row.name;
        EXPECT_EQ(error->code(), row.code) << row.name;
        EXPECT_EQ(error->message(), row.message) << row.name;
        EXPECT_EQ(expiredNotifications, row.notifications) << row.name;
    }
}

// A guest has no session to expire: a route that refuses them with 401 announces nothing.
TEST_F(ServiceErrorTest, AGuestsRefusalIsNoExpiredSession) {
    service.script("GET", "/api/v1/failing/", FakeReply::json(QJsonObject{{"detail", "Authentication credentials were not provided."}}, 401));
    const std::optional<Error> error = failureOf(server->getPath("failing/"));
    ASSERT_TRUE(error);
    // The body has a detail but no errors list, so the code is 0 and not the status 401.
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(expiredNotifications, 0);
}

// Failures of the transfer itself: a time-out and a refused connection are the network's
// failure, a cancelled transfer -999.
TEST_F(ServiceErrorTest, TransferFailuresAreTheNetworksOrCancelled) {
    service.script("GET", "/api/v1/silent/", FakeReply::noReply());
    QFuture<QJsonValue> silent = server->getPath("silent/");
    // Waits until the fake holds the request, so that what runs out is the wait for an answer and
    // not a request still on its way.
    spinUntil([&] { return service.count("GET", "/api/v1/silent/") == 1; });
    // The virtual clock moves 29.9 s, the future must still be waiting, then it moves the last 0.1
    // s. That pins the limit between the two without the test taking 30 s.
    const std::optional<Error> timedOut = failureAfter(silent, 30s);
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->code(), -1005);
    EXPECT_EQ(timedOut->message(), noNetwork);

    // From here no transfer is made: the client's error is handed in with a null operation, so
    // there is no answer to read a code from.
    const Error cancelled = server->errorForOperation(nullptr, Error(HttpClient::errorDomain, HttpClient::Cancelled, "cancelled"));
    EXPECT_EQ(cancelled.code(), -999);
    EXPECT_EQ(cancelled.message(), unexpected(-999));
    const Error refused = server->errorForOperation(nullptr, Error(HttpClient::errorDomain, HttpClient::CannotConnect, "refused"));
    EXPECT_EQ(refused.code(), -1005);
    // Any other failure: code 0 with its own details.
    const Error other = server->errorForOperation(nullptr, Error("Elsewhere", 5, "odd", {}, {{"why", "odd"}}));
    // The 5 belongs to the other domain and is not carried over; the cause is found in the
    // details.
    EXPECT_EQ(other.code(), 0);
    EXPECT_EQ(other.userInfo().value("why").toString(), "odd");
}

// With the shipped configuration's unset service, a failure to reach it is no fault of the
// user's network: the message says what is missing and how to try the classroom side.
TEST_F(ServiceErrorTest, WithoutAConfiguredServiceTheMessageSaysSo) {
    // The manager was built on the old configuration, so it goes before configureServer replaces
    // and frees that one. The new manager is made once the new configuration stands.
    server.reset();
    configureServer("https://api.kuldar.invalid/");
    server = std::make_unique<ServerManager>(*config, serviceAccounts, reachability);
    const Error refused = server->errorForOperation(nullptr, Error(HttpClient::errorDomain, HttpClient::CannotFindHost, "no host"));
    // The code is the same -1005 as for any other host that cannot be reached; the text is what
    // differs.
    EXPECT_EQ(refused.code(), -1005);
    EXPECT_TRUE(refused.message().contains("--simulated-service")) << refused.message().toStdString();
    EXPECT_FALSE(refused.message().contains("check your connection"));
}

// Titles and texts are asked for by code alone, with no answer behind them. Code 65 has the
// service's address put into its text, and 36 has no entry, so it falls to the general text with
// its number.
TEST_F(ServiceErrorTest, TitlesAndMessagesOfTheCodes) {
    const std::pair<int, const char*> titles[] = {{31, "Invalid Sign In"},       {33, "Email Taken"}, {45, "Username Taken"},
                                                  {63, "Account Not Activated"}, {159, "Account Not Activated"},
                                                  {401, "Error"},                {0, "Error"}};
    for (const auto& [code, title] : titles) EXPECT_EQ(ServerManager::titleForErrorCode(code), title) << code;
    const std::pair<int, QString> messages[] = {
        {-1005, noNetwork},
        {32, "Your account has been disabled."},
        {63, "We sent you an activation email. Please click the \"Activate Account\" button in the email to get started."},
        {65, "Please visit " + service.baseUrl().chopped(1) + " to accept the terms of use."},
        {103, "You cannot report your own content."},
        {147, "Signing in with this username has been temporarily disabled because of too many failed attempts. Please try again "
              "after 1 minute."},
        {401, sessionExpired},
        {403, sessionExpired},
        {36, unexpected(36)},
    };
    for (const auto& [code, message] : messages) EXPECT_EQ(server->messageForErrorCode(code), message) << code;
    // A fallback stands in for codes without an entry; the status for code 0; offline, the
    // network's text.
    EXPECT_EQ(server->messageForErrorCode(40, 0, QString("From the service")), "From the service");
    // Code 31 has an entry, so the fallback is passed over; 40 above has none and takes it.
    EXPECT_EQ(server->messageForErrorCode(31, 0, QString("From the service")),
              "Invalid username or password. Please check your sign-in details and try again.");
    // With code 0 and no fallback the status fills the text, so it reads 502 and not 0.
    EXPECT_EQ(server->messageForErrorCode(0, 502, std::nullopt), unexpected(502));
    reachability.reachable = false;
    EXPECT_EQ(server->messageForErrorCode(0, 502, std::nullopt), noNetwork);
    // The network is still played as offline here, yet 37 keeps its own text: a table entry comes
    // before the network's state.
    const Error made = server->errorWithCode(37, {{"detail", 1}});
    EXPECT_EQ(made.domain(), "ServerManager");
    EXPECT_EQ(made.message(), "Class not found.");
    EXPECT_EQ(made.userInfo().value("detail").toInt(), 1);
}

// Feeds raw bodies to the reader and checks the code, the message and how far the body could be
// understood. A body without a usable code reads as -1, which keeps it apart from a real 0.
TEST(ServiceErrorBodyTest, ReadsTheFirstEntrysCodeAndMessageInEveryForm) {
    struct Row {
        const char* body;
        ServiceErrorBody::Form form;
        int code;
        std::optional<QString> message;
    };
    using Form = ServiceErrorBody::Form;
    // Numbers are cut, so 31.9 gives 31, and those too large stop at the largest int. Text is read
    // up to the first character that is no digit: " -12abc" gives -12. Of an array the first
    // element counts: ["7", 8] gives 7, while the message [3, "x"] gives none, as 3 is no text and
    // "x" is not tried.
    const Row rows[] = {
        {R"({"errors": [{"code": 31.9, "message": "m"}, {"code": 2}]})", Form::Entry, 31, "m"},
        {R"({"errors": [{"code": " -12abc"}]})", Form::Entry, -12, std::nullopt},
        {R"({"errors": [{"code": ["7", 8], "message": [3, "x"]}]})", Form::Entry, 7, std::nullopt},
        {R"({"errors": [{"code": [], "message": []}]})", Form::Entry, -1, std::nullopt},
        {R"({"errors": [{"code": 1e300}]})", Form::Entry, std::numeric_limits<int>::max(), std::nullopt},
        {R"({"errors": [{"code": "99999999999999999999"}]})", Form::Entry, std::numeric_limits<int>::max(), std::nullopt},
        {R"({"errors": [{"code": null, "message": {"a": 1}}]})", Form::Entry, -1, std::nullopt},
        {R"({"errors": ["just text"]})", Form::Entry, -1, std::nullopt},
        {R"({"errors": []})", Form::NoEntry, -1, std::nullopt},
        {R"({"errors": {"code": 1}})", Form::NoEntry, -1, std::nullopt},
        {R"("text")", Form::NotObject, -1, std::nullopt},
        {"", Form::NotJson, -1, std::nullopt},
        {"1, 2", Form::NotJson, -1, std::nullopt},
        {"{\"errors\": [", Form::NotJson, -1, std::nullopt},
    };
    for (const Row& row : rows) {
        const ServiceErrorBody read = ServiceErrorBody::read(row.body);
        EXPECT_EQ(read.form, row.form) << row.body;
        EXPECT_EQ(read.code, row.code) << row.body;
        EXPECT_EQ(read.message, row.message) << row.body;
        // A parse error is there exactly when the body is no JSON; a body such as "text" parses
        // well and is merely no object.
        EXPECT_EQ(read.parseError.isEmpty(), row.form != Form::NotJson) << row.body;
    }
}

// The sender may be given as a name, an object or a meta-object. Code and message may be left out,
// which gives -1 and an empty text.
TEST(ErrorHelperTest, TheDomainIsTheSendersClassName) {
    const Error plain = ErrorHelper::errorWithDomainSender("ContentModel");
    EXPECT_EQ(plain.domain(), "ContentModel");
    EXPECT_EQ(plain.code(), -1);
    EXPECT_TRUE(plain.message().isEmpty());
    const QObject object;
    EXPECT_EQ(ErrorHelper::errorWithDomainSender(&object, "Described").domain(), "QObject");
    EXPECT_EQ(ErrorHelper::errorWithDomainSender(ServiceClient::staticMetaObject, "Described").domain(), "ServiceClient");
    const Error full = ErrorHelper::errorWithDomainSender(QString("ChallengeModel"), 404, QString("Gone"), {{"id", "7"}});
    EXPECT_EQ(full.code(), 404);
    EXPECT_EQ(full.message(), "Gone");
    EXPECT_EQ(full.userInfo().value("id").toString(), "7");
    // A message passed as nullopt also ends up as empty text, so callers can read it without a
    // check.
    EXPECT_EQ(ErrorHelper::errorWithDomainSender("ContentModel", 3, std::nullopt).message(), "");
}

}  // namespace
