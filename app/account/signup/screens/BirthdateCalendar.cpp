/*
 * Works out the picker's dates from a replaceable clock; callers pass today's date into the year
 * and default-date rules, so those do not read the clock themselves.
 */
#include "app/account/signup/screens/BirthdateCalendar.h"

namespace kuldar {

namespace {
// The static is made on the first call and returned by reference, so assigning to the result
// changes the clock for all later calls.
std::function<QDate()>& clock() {
    static std::function<QDate()> current = [] { return QDate::currentDate(); };
    return current;
}
}  // namespace

QDate BirthdateCalendar::today() { return clock()(); }

void BirthdateCalendar::setClock(std::function<QDate()> clock) { ::kuldar::clock() = std::move(clock); }

void BirthdateCalendar::resetClock() {
    clock() = [] { return QDate::currentDate(); };
}

// In 2024 this gives 1904, so the first year offered is 1905 and the 120th is 2024.
int BirthdateCalendar::referenceYear(const QDate& today) { return today.year() - yearCount; }

QDate BirthdateCalendar::defaultDate(const QDate& today) { return corrected(today.year() - defaultAge, today.month(), today.day()); }

QDate BirthdateCalendar::corrected(int year, int month, int day) {
    // Counts down to a day the month has: 31 April becomes 30 April, and 30 February 2023 becomes
    // the 28th.
    int candidate = day;
    while (candidate > 1 && !QDate::isValid(year, month, candidate)) --candidate;
    return QDate(year, month, candidate);
}

}  // namespace kuldar
