// The workbook's rank of a challenge, and the service's fields it is ranked by.
#include "app/content/challenges/ChallengeModel.h"
#include "app/platform/json/JsonMapper.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Checks ChallengeModel's rank, status, progression and JSON reading on objects built in memory,
// with no store or service. The ranking and status tests walk tables, building a new model for
// each row through its setters and naming the row when a check fails. Two others pass JSON objects
// to fromJson and read the fields back, and one calls progressionFor directly. The rank depends on
// progression, approval and the order number of the list asked for, so the first two are set
// before rankStatusOrder runs.
TEST(ChallengeRanking, TheAskedStatusRaisesApprovedFinishedChallenges) {
    struct Case {
        const char* name;
        qint64 listOrder;
        bool approved;
        qint64 progression;
        qint64 rank;
    };
    // The list's order is added to the progression when the challenge is approved and at 100: 100
    // + 3 gives 103, while 99 stays 99. List 2 differs: it also adds its order without approval
    // (100 + 2) or short of 100 (50 + 2), and leaves the old rank alone when the challenge is
    // approved at 100.
    const Case cases[] = {
        {"complete list, approved at 100", 3, true, 100, 103},
        {"complete list, not approved at 100", 3, false, 100, 100},
        {"in progress list, approved at 100", 1, true, 100, 101},
        {"no status, approved at 100", 0, true, 100, 100},
        {"complete list, approved short of 100", 3, true, 99, 99},
        {"review list, not approved at 100", 2, false, 100, 102},
        {"review list, approved at 100 keeps its rank", 2, true, 100, 7},
        {"review list, approved short of 100", 2, true, 50, 52},
    };
    for (const Case& c : cases) {
        ChallengeModel challenge;
        // No sum in the table comes to 7, so a row that ends at 7 shows that the rank was not
        // written at all.
        challenge.setStatusOrder(7);
        challenge.setProgression(c.progression);
        // Having a date is what makes a challenge approved; its value plays no part in the
        // expected ranks.
        if (c.approved) challenge.setApprovedDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()));
        challenge.rankStatusOrder(c.listOrder);
        EXPECT_EQ(challenge.statusOrder(), c.rank) << c.name;
    }
}

TEST(ChallengeRanking, TheReplyGivesProgressionApprovalAndDateInUtc) {
    // The service's times carry no zone and are read as UTC. One second before midnight at the end
    // of a month would land on another day or hour if it were read as local time on a machine away
    // from UTC.
    const auto approved = ChallengeModel::fromJson(
        QJsonObject{{"id", "c-1"}, {"progression", 100}, {"approved", "2020-01-31 23:59:59"}, {"modified", "2020-02-01 00:00:01"}});
    EXPECT_EQ(approved->progression(), 100);
    EXPECT_EQ(approved->approvedDate(), QDateTime(QDate(2020, 1, 31), QTime(23, 59, 59), QTimeZone::utc()));
    EXPECT_EQ(approved->modifiedDate(), QDateTime(QDate(2020, 2, 1), QTime(0, 0, 1), QTimeZone::utc()));

    // A null approval, a date in the "T...Z" form and a missing progression do not make the
    // reading fail: the dates stay empty and the progression is 0.
    const auto waiting = ChallengeModel::fromJson(QJsonObject{{"id", "c-2"}, {"approved", QJsonValue::Null}, {"modified", "2020-02-01T00:00:01Z"}});
    EXPECT_FALSE(waiting->approvedDate()) << "null is not approved";
    EXPECT_FALSE(waiting->modifiedDate()) << "another form is no date";
    EXPECT_EQ(waiting->progression(), 0);
}

TEST(ChallengeRanking, StatusFollowsProgressionApprovalAndSelfAssignment) {
    struct Case {
        const char* name;
        qint64 progression;
        bool approved;
        bool selfAssigned;
        QString status;
        TrovColor color;
    };
    // Below 100 the progression alone decides, so 99 is "In Progress" even when approved and
    // self-assigned. At 100 either approval or self-assignment is enough for "Complete", and with
    // neither the challenge is "In Review". The first two statuses share blue, so the colour alone
    // does not tell them apart.
    const Case cases[] = {
        {"not begun", 0, false, false, "Not Started", TrovColor::quevBlue()},
        {"under way", 40, false, false, "In Progress", TrovColor::quevBlue()},
        {"under way though approved", 99, true, true, "In Progress", TrovColor::quevBlue()},
        {"finished, waiting for the teacher", 100, false, false, "In Review", TrovColor::quevYellow()},
        {"finished and approved", 100, true, false, "Complete", TrovColor::quevGreen()},
        {"finished, started alone", 100, false, true, "Complete", TrovColor::quevGreen()},
    };
    for (const Case& c : cases) {
        ChallengeModel challenge;
        challenge.setProgression(c.progression);
        challenge.setSelfAssignedChallenge(c.selfAssigned);
        if (c.approved) challenge.setApprovedDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()));
        EXPECT_EQ(challenge.statusString(), c.status) << c.name;
        EXPECT_EQ(challenge.statusColor(), c.color) << c.name;
    }
}

TEST(ChallengeRanking, ProgressionIsCutDownAfterTheSinglePrecisionStep) {
    // In double precision 0.58 * 100 comes out just under 58 and would be cut to 57; in single
    // precision the product rounds to 58 before the cut.
    EXPECT_EQ(ChallengeModel::progressionFor(29, 50), 58);
    // 33.33 loses its fraction.
    EXPECT_EQ(ChallengeModel::progressionFor(1, 3), 33);
    EXPECT_EQ(ChallengeModel::progressionFor(3, 3), 100);
    // A challenge without steps gives 0, where a plain division of zero by zero would have no
    // usable result.
    EXPECT_EQ(ChallengeModel::progressionFor(0, 0), 0);
}

TEST(ChallengeRanking, TheReplyGivesPicturesTextsAndTheLinksAddresses) {
    const QJsonObject picture{{"regular", QJsonObject{{"url", "http://cdn.invalid/r.png"}}},
                              {"thumbnail", QJsonObject{{"url", "http://cdn.invalid/t.png"}}}};
    // The second picture entry has only a small size. It still counts among the images, while the
    // media and thumbnail come from the first entry.
    const auto read = ChallengeModel::fromJson(QJsonObject{
        {"id", "c-1"},
        {"description", "Roll through"},
        {"like_count", 4},
        {"images", QJsonArray{picture, QJsonObject{{"small", QJsonObject{{"url", "http://cdn.invalid/s.png"}}}}}},
        {"activities", QJsonArray{QJsonObject{{"activity_id", "a"},
                                              {"public_activity_id", "p"},
                                              {"activity_url", "https://s.invalid/api/v1/activities/a/"},
                                              {"answers_url", "https://s.invalid/api/v1/challenges/c-1/answers/"},
                                              {"steps_url", "https://s.invalid/api/v1/activities/a/steps/"},
                                              {"order", 3}}}}});
    EXPECT_EQ(read->challengeDescription(), "Roll through");
    EXPECT_EQ(read->favoriteCount(), 4);
    EXPECT_EQ(read->media(), "http://cdn.invalid/r.png") << "as the service wrote it";
    EXPECT_EQ(read->thumbnail(), "http://cdn.invalid/t.png");
    ASSERT_EQ(read->images().size(), 2);
    // The same two addresses as above, read through the image container: here http becomes https,
    // while media and thumbnail keep the text of the reply.
    EXPECT_EQ(read->thumbnailUrl(), "https://cdn.invalid/t.png") << "the container's address, made secure";
    EXPECT_EQ(read->regularSizeUrl(), "https://cdn.invalid/r.png");
    // Stops the test on an empty list, since first() below needs an element.
    ASSERT_EQ(read->activities().size(), 1);
    const auto link = read->activities().first();
    EXPECT_EQ(link->activityUrl(), "https://s.invalid/api/v1/activities/a/");
    EXPECT_EQ(link->answersUrl(), "https://s.invalid/api/v1/challenges/c-1/answers/");
    EXPECT_EQ(link->stepsUrl(), "https://s.invalid/api/v1/activities/a/steps/");
    EXPECT_EQ(link->order(), 3);

    const auto bare = ChallengeModel::fromJson(QJsonObject{{"id", "c-2"}, {"images", QJsonArray{}}});
    EXPECT_FALSE(bare->media());
    EXPECT_FALSE(bare->thumbnail());
    EXPECT_FALSE(bare->thumbnailUrl()) << "an empty list leaves both";

    // A value that is not a list fails the whole reading with an Error, unlike the empty list
    // above or a date in an unknown form, which only leave their fields empty.
    EXPECT_THROW(ChallengeModel::fromJson(QJsonObject{{"id", "c-3"}, {"images", "no list"}}), Error);
}

}  // namespace
}  // namespace kuldar
