/*
 * Makes the simulated school misbehave on purpose and checks what a client sees before, during and
 * after. Faults reach the school in four ways, all tried here: added directly, parsed from a line
 * of text, posted to a control route, or read from a watched file. Ordinary requests then show
 * whether a fault strikes and when it ends, be it by its count, by its time or by being cleared.
 * Times are measured on the fixture's ManualQueue, so they pass only when a test advances it.
 */
#include "app/platform/Error.h"
#include "app/tools/school/SchoolFaultRule.h"
#include "app/tools/school/SchoolFaultsFile.h"
#include "tests/app/tools/school/SchoolFixture.h"

#include <QFile>
#include <QJsonArray>

namespace kuldar::test {
namespace {

class SchoolFaultsTest : public SchoolFixture {
protected:
    // Truncating drops the old rules before the new ones are written. The QFile closes as it goes
    // out of scope, so the text is on disk when the helper returns.
    void writeFaultsFile(const QByteArray& text) {
        QFile file(faultsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QString faultsPath() const { return folder.filePath("faults.json"); }
};

TEST_F(SchoolFaultsTest, AFailureSwitchAnswersItsCodeForItsCountOfRequests) {
    // The values after the path are the status, the error code, the delay in milliseconds and the
    // count. With a count of 2 the two logins in the loop use the fault up and the third, made by
    // ana(), succeeds.
    school->faults().add({SchoolFault::Kind::FailWithCode, "/api/v1/login/", 403, 32, 0, 2});
    for (int i = 0; i < 2; ++i) {
        const SchoolAnswer refused = sendJson("POST", "/api/v1/login/", {{"email", "ana"}, {"password", "ana-robots"}});
        EXPECT_EQ(refused.status, 403);
        EXPECT_EQ(refused.errorCode(), 32);
    }
    EXPECT_FALSE(ana().isEmpty());
}

TEST_F(SchoolFaultsTest, AFaultWithAMethodLeavesTheRoutesOtherMethodsAlone) {
    // A count of -1 keeps the fault in force until it is cleared. The last value limits it to one
    // method, so GET on the same path still answers 200.
    school->addFault({SchoolFault::Kind::FailWithCode, "/api/v2/activities/", 503, 0, 0, -1, "OPTIONS"});
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
    EXPECT_EQ(send("OPTIONS", "/api/v2/activities/").status, 503);
}

TEST_F(SchoolFaultsTest, ADroppedConnectionAndARefusingSchoolFailWithoutAnAnswer) {
    // For good: the client tries a dropped request once more on a new connection.
    school->faults().add({SchoolFault::Kind::DropConnection, "/api/", 0, 0, 0, -1});
    const SchoolAnswer dropped = send("GET", "/api/v2/activities/");
    // No HTTP answer arrived, so the status attribute is absent and reads as 0; the reply's error
    // is what tells of the failure.
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    school->faults().clear();
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);

    school->setRefusing(true);
    const SchoolAnswer refused = send("GET", "/api/v2/activities/");
    // Refusing differs from dropping: the port is closed, so the connection is never made and the
    // client reports that very error.
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
    school->setRefusing(false);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
}

TEST_F(SchoolFaultsTest, ARefusingFaultClosesThePortForItsTimeOnly) {
    // For a refusing fault the delay is how long the port stays closed. It is still closed at 2999
    // ms and opens with the one that makes 3000.
    school->addFault({SchoolFault::Kind::Refuse, "/", 0, 0, 3000, -1});
    EXPECT_EQ(send("GET", "/api/v2/activities/").error, QNetworkReply::ConnectionRefusedError);
    queue.advance(std::chrono::milliseconds(2999));
    EXPECT_EQ(send("GET", "/api/v2/activities/").error, QNetworkReply::ConnectionRefusedError);
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);

    // Clearing the faults opens the port at once, and the earlier timer leaves it open.
    school->addFault({SchoolFault::Kind::Refuse, "/", 0, 0, 0, -1});
    school->clearFaults();
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
}

TEST_F(SchoolFaultsTest, ASlowAnswerWaitsOnTheQueuesTime) {
    school->faults().add({SchoolFault::Kind::AnswerSlowly, "/api/v2/", 0, 0, 5000, 1});
    // Sent without send(), which waits for the reply to finish; nothing would then be left to
    // advance the queue and the wait could not end in an answer.
    QNetworkReply* reply = network.get(QNetworkRequest(address("/api/v2/activities/")));
    // The request must have reached the school and its delayed answer must be queued before time
    // moves. Advancing earlier would spend the 4999 ms before the 5000 ms delay had begun.
    spinUntil([this] { return queue.pendingCount() > 0; });
    EXPECT_FALSE(reply->isFinished());
    queue.advance(std::chrono::milliseconds(4999));
    EXPECT_FALSE(reply->isFinished());
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(finish(reply).status, 200);
}

// Each garbage answer is what a reader of the route's JSON must survive: it is no longer the
// route's record, though the status says success.
TEST_F(SchoolFaultsTest, GarbageAnswersSpoilTheRoutesOwnAnswer) {
    using Garbage = SchoolFault::Garbage;
    // The intact answer is the yardstick: the truncated body must be a beginning of it, and the
    // last request must return it unchanged.
    const QByteArray whole = send("GET", "/api/v2/activities/").body;
    ASSERT_TRUE(QJsonDocument::fromJson(whole).isObject());

    // Status 0 leaves the route's own 200 in place. The count of 1 spends the fault on the next
    // request, so each kind of garbage is met alone.
    school->addFault({SchoolFault::Kind::Garbage, "/api/v2/activities/", 0, 0, 0, 1, {}, Garbage::TruncatedJson});
    const SchoolAnswer truncated = send("GET", "/api/v2/activities/");
    EXPECT_EQ(truncated.status, 200);
    EXPECT_TRUE(whole.startsWith(truncated.body));
    EXPECT_LT(truncated.body.size(), whole.size());
    EXPECT_TRUE(QJsonDocument::fromJson(truncated.body).isNull());

    school->addFault({SchoolFault::Kind::Garbage, "/api/v2/activities/", 0, 0, 0, 1, {}, Garbage::WrongTypes});
    // This body still parses, but its fields have changed type: the list is an object, and the
    // count and the previous link are strings. A reader that checks only for valid JSON would go
    // on with them.
    const QJsonObject typed = send("GET", "/api/v2/activities/").object();
    EXPECT_TRUE(typed.value("results").isObject());
    EXPECT_TRUE(typed.value("count").isString());
    EXPECT_TRUE(typed.value("previous").isString());

    school->addFault({SchoolFault::Kind::Garbage, "/api/v2/activities/", 0, 0, 0, 1, {}, Garbage::Html});
    // SchoolAnswer carries no headers, so the content type is read from the reply itself, before
    // finish() hands the reply over for deletion.
    QNetworkReply* reply = network.get(QNetworkRequest(address("/api/v2/activities/")));
    spinUntil([reply] { return reply->isFinished(); });
    EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
    const SchoolAnswer html = finish(reply);
    EXPECT_EQ(html.status, 200);
    EXPECT_TRUE(html.body.startsWith("<!DOCTYPE html>"));

    EXPECT_EQ(send("GET", "/api/v2/activities/").body, whole);
}

TEST_F(SchoolFaultsTest, TheWrittenFormsOfAFault) {
    using Kind = SchoolFault::Kind;
    // Pairs a written fault with what it must parse to. The rows also fix the defaults: the path
    // is "/" and the count is -1 when left out, a path without a leading slash is given one, and a
    // space after a comma is allowed.
    const struct {
        const char* text;
        Kind kind;
        const char* path;
        // Becomes 500 when the text gives none, except for garbage, where it is 0 and the route
        // keeps its own status.
        int status;
        int count;
    } understood[] = {
        {"kind=fail,path=/api/v1/login/,status=503,count=2", Kind::FailWithCode, "/api/v1/login/", 503, 2},
        {"kind=fail", Kind::FailWithCode, "/", 500, -1},
        {"kind=drop,path=api/v2/", Kind::DropConnection, "/api/v2/", 500, -1},
        {"kind=garbage,body=html,status=502", Kind::Garbage, "/", 502, -1},
        {"kind=garbage, body=types", Kind::Garbage, "/", 0, -1},
        {"kind=refuse,delay_ms=2000", Kind::Refuse, "/", 500, -1},
    };
    for (const auto& c : understood) {
        SCOPED_TRACE(c.text);
        const SchoolFaultRule::Parsed parsed = SchoolFaultRule::fromText(c.text);
        // A parse reports failure through its error text, so an empty one is needed before the
        // faults are looked at.
        ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
        ASSERT_EQ(parsed.faults.size(), 1);
        EXPECT_EQ(parsed.faults.first().kind, c.kind);
        EXPECT_EQ(parsed.faults.first().pathPrefix, c.path);
        EXPECT_EQ(parsed.faults.first().status, c.status);
        EXPECT_EQ(parsed.faults.first().count, c.count);
    }
    // Refused are an unknown kind, an unknown body, a text with no kind and a malformed one. A
    // path to the control routes is refused too, since such a fault could shut off the way to
    // clear it.
    for (const char* wrong : {"kind=explode", "kind=garbage,body=xml", "path=/api/", "kind=fail,path=/school/faults/", "kind=fail;status"})
        EXPECT_FALSE(SchoolFaultRule::fromText(wrong).error.isEmpty()) << wrong;
}

TEST_F(SchoolFaultsTest, TheControlRoutesSetAndClearFaultsAndNeverFailThemselves) {
    // The path "/" covers the whole school, yet the later POST and DELETE to this route get their
    // own 400 and 204 and not the 503.
    EXPECT_EQ(sendJson("POST", "/school/faults/", {{"kind", "fail"}, {"path", "/"}, {"status", 503}, {"code", 0}}).status, 201);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 503);
    EXPECT_EQ(sendJson("POST", "/school/faults/", {{"kind", "explode"}}).status, 400);
    EXPECT_EQ(send("DELETE", "/school/faults/").status, 204);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
}

TEST_F(SchoolFaultsTest, AFaultsFileReplacesTheFaultsWheneverItChangesAndAMalformedOneKeepsThem) {
    writeFaultsFile(R"([{"kind": "fail", "path": "/api/v2/activities/", "status": 503}])");
    // The constructor reads the file at once, so the fault holds for the next request without
    // waiting. Being local to the test, the object is gone before TearDown destroys the school it
    // feeds.
    SchoolFaultsFile file(faultsPath(), *school);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 503);

    writeFaultsFile(R"([{"kind": "garbage", "path": "/api/v1/activities/", "body": "html"}])");
    // The change is noticed while events run, so the request is repeated until it shows. A 200
    // means that the old rule is gone, as the new file does not mention this path.
    spinUntil([&] { return send("GET", "/api/v2/activities/").status == 200; });
    EXPECT_TRUE(send("GET", "/api/v1/activities/act-1/").body.startsWith("<!DOCTYPE html>"));

    writeFaultsFile(R"([{"kind": "explode"}])");
    // reload() reports a bad file by returning false and leaves the faults as they were, which the
    // garbage still served below confirms.
    EXPECT_FALSE(file.reload());
    EXPECT_TRUE(send("GET", "/api/v1/activities/act-1/").body.startsWith("<!DOCTYPE html>"));

    // An empty array is a valid file: it clears the faults, where a malformed one keeps them.
    writeFaultsFile("[]");
    EXPECT_TRUE(file.reload());
    EXPECT_EQ(send("GET", "/api/v1/activities/act-1/").status, 200);

    writeFaultsFile("{not json");
    // At construction there are no earlier rules to fall back on, and a file that cannot be parsed
    // throws.
    EXPECT_THROW(SchoolFaultsFile(faultsPath(), *school), Error);
}

}  // namespace
}  // namespace kuldar::test
