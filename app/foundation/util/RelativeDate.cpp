/*
 * Tests the signed age in seconds against ever longer limits, so the order of the tests picks the
 * unit, and writes the date itself once thirty days are reached.
 */
#include "app/foundation/util/RelativeDate.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

#include <QLocale>

#include <cmath>

namespace kuldar {

namespace {
constexpr double minute = 60;
constexpr double hour = 3600;
constexpr double day = 86400;
constexpr double thirtyDays = 30 * day;

QString ago(const char* format, double seconds, double unit) {
    // Cut, not rounded: 119 seconds over 60 is 1.98 and shows as 1 minute.
    return localizedFormat(QString::fromLatin1(format), {qlonglong(std::trunc(seconds / unit))});
}
}  // namespace

QString RelativeDate::relativeDateToNow(const QDateTime& date, const QDateTime& now) {
    const double since = now.msecsTo(date) / 1000.0;  // negative for dates gone by
    // Exactly 60 seconds ago is -60, which fails this test and shows as 1 minute.
    if (since > -minute) return localized(QStringLiteral("Just Now"));
    if (since > -hour) return ago("%ldm", -since, minute);
    if (since > -day) return ago("%ldh", -since, hour);
    if (since > -thirtyDays) return ago("%ldd", -since, day);
    const QDateTime local = date.toLocalTime();
    // Both years are taken in local time, the zone the date is shown in.
    const bool thisYear = local.date().year() == now.toLocalTime().date().year();
    return QLocale().toString(local, thisYear ? QStringLiteral("MMM dd") : QStringLiteral("MMM dd, yyyy"));
}

}  // namespace kuldar
