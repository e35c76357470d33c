// The birth-date picker: its date rules over a clock the test sets, its wheels, and the day it
// corrects downward rather than refuse.
#include "app/account/signup/screens/BirthdateCalendar.h"
#include "app/account/signup/screens/DatePickerView.h"
#include "app/account/signup/screens/DatePickerViewDelegate.h"
#include "app/account/signup/screens/DatePickerWheel.h"
#include "app/platform/Animator.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QApplication>
#include <QLocale>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

class RecordingDelegate : public DatePickerViewDelegate {
public:
    void datePickerViewDidSelectDate(DatePickerView&, const QDate& date) override { dates.append(date); }
    QList<QDate> dates;
};

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed today keeps the expected years true whenever the tests run. The clock is set
        // through a static call and outlives the test, so TearDown puts the usual one back.
        BirthdateCalendar::setClock([] { return QDate(2026, 6, 10); });
        Animator::setMode(Animator::Mode::Immediate);
    }
    void TearDown() override {
        BirthdateCalendar::resetClock();
        // A test may leave the animator in Held mode; the next one must not inherit it.
        Animator::setMode(Animator::Mode::Immediate);
    }
};

TEST_F(DatePickerTest, TheDateRulesOpenEightYearsBackAndLowerADayTheMonthLacks) {
    EXPECT_EQ(BirthdateCalendar::defaultDate(QDate(2026, 6, 10)), QDate(2018, 6, 10));
    // 2108 is a leap year, but eight years back lands on 2100, which is divisible by 100 and not
    // by 400, so 29 February becomes the 28th.
    EXPECT_EQ(BirthdateCalendar::defaultDate(QDate(2108, 2, 29)), QDate(2100, 2, 28)) << "2100 is a common year";
    // 120 years before 2026. The year wheel starts one year later: row 0 is 1907 and row 119 is
    // 2026.
    EXPECT_EQ(BirthdateCalendar::referenceYear(QDate(2026, 6, 10)), 1906);
    struct Row {
        int year, month, day;
        QDate expected;
    };
    // Only the day ever gives way, down to the last day of the month; the final row is a real date
    // and passes unchanged.
    const Row rows[] = {
        {2026, 4, 31, QDate(2026, 4, 30)},
        {2023, 2, 29, QDate(2023, 2, 28)},
        {2024, 2, 31, QDate(2024, 2, 29)},
        {2026, 1, 31, QDate(2026, 1, 31)},
    };
    for (const Row& row : rows) EXPECT_EQ(BirthdateCalendar::corrected(row.year, row.month, row.day), row.expected) << row.month << "/" << row.day;
}

TEST_F(DatePickerTest, TheWheelsOfferDaysMonthNamesAndTheLast120Years) {
    DatePickerView picker;
    EXPECT_EQ(picker.numberOfRowsInComponent(DatePickerView::Day), 31);
    EXPECT_EQ(picker.numberOfRowsInComponent(DatePickerView::Month), 12);
    EXPECT_EQ(picker.numberOfRowsInComponent(DatePickerView::Year), 120);
    // Component 3 lies past the three wheels and must give no rows.
    EXPECT_EQ(picker.numberOfRowsInComponent(3), 0);
    EXPECT_EQ(picker.titleForRow(30, DatePickerView::Day), "31");
    EXPECT_EQ(picker.titleForRow(0, DatePickerView::Month), QLocale().standaloneMonthName(1, QLocale::LongFormat));
    EXPECT_EQ(picker.titleForRow(0, DatePickerView::Year), "1907");
    EXPECT_EQ(picker.titleForRow(119, DatePickerView::Year), "2026");
    EXPECT_DOUBLE_EQ(picker.widthShareForComponent(DatePickerView::Day), 0.3);
    EXPECT_DOUBLE_EQ(picker.widthShareForComponent(DatePickerView::Month), 0.4);
    EXPECT_DOUBLE_EQ(picker.widthShareForComponent(DatePickerView::Year), 0.3);
    QListWidgetItem* row = picker.wheel(DatePickerView::Month)->item(3);
    EXPECT_EQ(row->sizeHint().height(), 40);
    EXPECT_EQ(row->font(), TrovFont::regularTrovFontOfSize(15));
    EXPECT_EQ(row->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(row->foreground().color(), QColor(Qt::black));

    picker.setDate(QDate(2012, 3, 7));
    EXPECT_EQ(picker.selectedRow(DatePickerView::Day), 6);
    EXPECT_EQ(picker.selectedRow(DatePickerView::Month), 2);
    // Row 105, since row 0 stands for 1907.
    EXPECT_EQ(picker.selectedRow(DatePickerView::Year), 2012 - 1906 - 1);
}

// A pick that makes an impossible date lowers the day, moves the wheels there (animated) and
// tells the delegate the corrected date; a user's click on a wheel counts as a pick.
TEST_F(DatePickerTest, APickThatMakesAnImpossibleDateIsCorrectedDownward) {
    DatePickerView picker;
    RecordingDelegate delegate;
    picker.setDatePickerViewDelegate(&delegate);
    picker.setDate(QDate(2024, 4, 10));
    // Held animations wait for finishHeld, so the test can see the date corrected while the wheels
    // still have to move.
    Animator::setMode(Animator::Mode::Held);
    // Row 30 is the 31st, which April lacks. The date becomes the 30th at once, and the wheel
    // rests on row 29 after the animation is finished.
    picker.wheel(DatePickerView::Day)->setCurrentRow(30);
    EXPECT_EQ(picker.date(), QDate(2024, 4, 30));
    EXPECT_GT(Animator::heldCount(), 0) << "the wheels move back animated";
    Animator::finishHeld();
    EXPECT_EQ(picker.selectedRow(DatePickerView::Day), 29);

    picker.setDate(QDate(2024, 2, 29));
    // Row 116 is 2023, a common year, so the 29 February set above drops to the 28th.
    picker.didSelectRow(2023 - 1906 - 1, DatePickerView::Year);
    EXPECT_EQ(picker.date(), QDate(2023, 2, 28));
    Animator::finishHeld();
    EXPECT_EQ(picker.selectedRow(DatePickerView::Day), 27);

    // Turning the mouse wheel picks the row that comes to the middle.
    DatePickerWheel* years = picker.wheel(DatePickerView::Year);
    // Five rows high, so there is a middle row with two on either side for the turn to act on.
    years->resize(100, 5 * DatePickerWheel::rowHeight);
    const int before = picker.selectedRow(DatePickerView::Year);
    // An angle of 120 is one notch of a usual mouse wheel; being positive it scrolls up, toward
    // lower rows and earlier years.
    QWheelEvent turn(QPointF(50, 100), QPointF(50, 100), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(years->viewport(), &turn);
    EXPECT_LT(picker.selectedRow(DatePickerView::Year), before);
    EXPECT_EQ(picker.date().year(), 1906 + 1 + picker.selectedRow(DatePickerView::Year));
    // The turn reported a date too, but the test fixes only its direction and not how many rows it
    // moves. That entry is dropped, and the known date is set again for the last pick.
    delegate.dates.removeLast();
    picker.setDate(QDate(2023, 2, 28));

    picker.didSelectRow(0, DatePickerView::Month);
    EXPECT_EQ(picker.date(), QDate(2023, 1, 28));
    // Only picks appear here: the dates given to setDate along the way are absent, and the
    // corrected dates are reported, not the impossible ones. January has a 28th, so the last pick
    // needed no correction.
    EXPECT_EQ(delegate.dates, (QList<QDate>{QDate(2024, 4, 30), QDate(2023, 2, 28), QDate(2023, 1, 28)}));
}

}  // namespace
}  // namespace kuldar::test
