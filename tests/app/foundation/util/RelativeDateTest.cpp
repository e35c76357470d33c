/*
 * Checks how an age turns into a short label, with rows on either side of the points where the
 * unit changes.
 */
#include "app/foundation/util/RelativeDate.h"

#include <gtest/gtest.h>

using namespace kuldar;

TEST(RelativeDate, ShortTextForHowLongAgo) {
    // A fixed moment keeps the rows independent of the clock. Thirty days before 15 June is 16
    // May, the first age here shown as a date; a day in another calendar year also shows its year.
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0, 0));
    struct Row {
        QDateTime date;
        const char* text;
    };
    const Row rows[] = {
        {now.addSecs(-59), "Just Now"},
        {now.addSecs(3600), "Just Now"},  // dates to come
        {now, "Just Now"},
        {now.addSecs(-61), "1m"},
        {now.addSecs(-3599), "59m"},
        {now.addSecs(-3600), "1h"},
        {now.addSecs(-(23 * 3600 + 59 * 60)), "23h"},
        {now.addDays(-1), "1d"},
        {now.addDays(-29), "29d"},
        {now.addDays(-30), "May 16"},
        {QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "Mar 04"},
        {QDateTime(QDate(2023, 12, 31), QTime(9, 0)), "Dec 31, 2023"},
    };
    for (const Row& row : rows) EXPECT_EQ(RelativeDate::relativeDateToNow(row.date, now), row.text) << row.text;
}
