#include "tests/app/tools/school/SchoolFixture.h"

namespace kuldar::test {
namespace {

class SchoolFaultsTest : public SchoolFixture {};

TEST_F(SchoolFaultsTest, AFailureSwitchAnswersItsCodeForItsCountOfRequests) {
    school->faults().add({SchoolFault::Kind::FailWithCode, "/api/v1/login/", 403, 32, 0, 2});
    for (int i = 0; i < 2; ++i) {
        const SchoolAnswer refused = sendJson("POST", "/api/v1/login/", {{"email", "ana"}, {"password", "ana-robots"}});
        EXPECT_EQ(refused.status, 403);
        EXPECT_EQ(refused.errorCode(), 32);
    }
    EXPECT_FALSE(ana().isEmpty());
}

TEST_F(SchoolFaultsTest, ADroppedConnectionAndARefusingSchoolFailWithoutAnAnswer) {
    // For good: the client tries a dropped request once more on a new connection.
    school->faults().add({SchoolFault::Kind::DropConnection, "/api/", 0, 0, 0, -1});
    const SchoolAnswer dropped = send("GET", "/api/v2/activities/");
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    school->faults().clear();
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);

    school->setRefusing(true);
    const SchoolAnswer refused = send("GET", "/api/v2/activities/");
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
    school->setRefusing(false);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
}

TEST_F(SchoolFaultsTest, ASlowAnswerWaitsOnTheQueuesTime) {
    school->faults().add({SchoolFault::Kind::AnswerSlowly, "/api/v2/", 0, 0, 5000, 1});
    QNetworkReply* reply = network.get(QNetworkRequest(address("/api/v2/activities/")));
    spinUntil([this] { return queue.pendingCount() > 0; });
    EXPECT_FALSE(reply->isFinished());
    queue.advance(std::chrono::milliseconds(4999));
    EXPECT_FALSE(reply->isFinished());
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(finish(reply).status, 200);
}

TEST_F(SchoolFaultsTest, TheControlRoutesSetAndClearFaultsAndNeverFailThemselves) {
    EXPECT_EQ(sendJson("POST", "/school/faults/", {{"kind", "fail"}, {"path", "/"}, {"status", 503}, {"code", 0}}).status, 201);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 503);
    EXPECT_EQ(sendJson("POST", "/school/faults/", {{"kind", "explode"}}).status, 400);
    EXPECT_EQ(send("DELETE", "/school/faults/").status, 204);
    EXPECT_EQ(send("GET", "/api/v2/activities/").status, 200);
}

}  // namespace
}  // namespace kuldar::test
