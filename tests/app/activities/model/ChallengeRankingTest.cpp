// The workbook's rank of a challenge, and the service's fields it is ranked by.
#include "app/activities/model/ChallengeModel.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// For list orders 1 and 3 the order is added to the progression only when the challenge is
// approved and at 100: 100 + 3 = 103, but 99 stays 99. Order 2 works the other way round: it is
// added (50 + 2 = 52) unless the challenge is approved at 100, when the earlier rank stays.
TEST(ChallengeRanking, TheAskedStatusRaisesApprovedFinishedChallenges) {
    struct Case {
        const char* name;
        qint64 listOrder;
        bool approved;
        qint64 progression;
        qint64 rank;
    };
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
        // No case computes 7, so a 7 at the end shows that the rank was left alone.
        challenge.setStatusOrder(7);
        challenge.setProgression(c.progression);
        if (c.approved) challenge.setApprovedDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone::utc()));
        challenge.rankStatusOrder(c.listOrder);
        EXPECT_EQ(challenge.statusOrder(), c.rank) << c.name;
    }
}

TEST(ChallengeRanking, TheReplyGivesProgressionApprovalAndDateInUtc) {
    const auto approved = ChallengeModel::fromJson(
        QJsonObject{{"id", "c-1"}, {"progression", 100}, {"approved", "2020-01-31 23:59:59"}, {"modified", "2020-02-01 00:00:01"}});
    EXPECT_EQ(approved->progression(), 100);
    // One second before the month's end: read as local time away from UTC, it would be another
    // moment and could fall on another day.
    EXPECT_EQ(approved->approvedDate(), QDateTime(QDate(2020, 1, 31), QTime(23, 59, 59), QTimeZone::utc()));
    EXPECT_EQ(approved->modifiedDate(), QDateTime(QDate(2020, 2, 1), QTime(0, 0, 1), QTimeZone::utc()));

    const auto waiting = ChallengeModel::fromJson(QJsonObject{{"id", "c-2"}, {"approved", QJsonValue::Null}, {"modified", "2020-02-01T00:00:01Z"}});
    EXPECT_FALSE(waiting->approvedDate()) << "null is not approved";
    EXPECT_FALSE(waiting->modifiedDate()) << "another form is no date";
    // The reply has no progression field, which reads as 0.
    EXPECT_EQ(waiting->progression(), 0);
}

}  // namespace
}  // namespace kuldar
