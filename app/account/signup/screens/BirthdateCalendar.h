#pragma once

#include <QDate>

#include <functional>

namespace kuldar {

// The date rules of the birth-date picker, over a clock tests may set: the years it offers, the
// date it opens on, and the correction that keeps every picked day a real one.
class BirthdateCalendar {
public:
    static constexpr int yearCount = 120;
    static constexpr int defaultAge = 8;

    // Today, from the clock (the system's unless a test set one).
    static QDate today();
    static void setClock(std::function<QDate()> clock);
    static void resetClock();

    // The year before the first one offered: this year minus 120.
    static int referenceYear(const QDate& today);
    // Today's day and month eight years back (28 February for a 29th that year lacks).
    static QDate defaultDate(const QDate& today);
    // The date of the components, the day lowered until the month has it. Never invalid for a
    // month of 1 to 12 and a day of 1 or more.
    static QDate corrected(int year, int month, int day);
};

}  // namespace kuldar
