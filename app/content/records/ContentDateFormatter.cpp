/*
 * Converts between date-times and UTC text with exactly five fractional digits, such as
 * 2024-03-05T07:08:09.12300Z.
 */
#include "app/content/records/ContentDateFormatter.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace kuldar {

std::optional<QDateTime> ContentDateFormatter::dateFromString(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})\\.([0-9]{5})Z$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate day(number(1), number(2), number(3));
    // Five digits count hundredths of a millisecond: "12345" / 100 gives 123 ms, dropping the last
    // two.
    const QTime time(number(4), number(5), number(6), number(7) / 100);
    // The pattern checks digits only, so February 30 gets this far and is refused here.
    if (!day.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(day, time, QTimeZone::utc());
}

QString ContentDateFormatter::stringFromDate(const QDateTime& date) {
    const QDateTime utc = date.toUTC();
    // 7 ms becomes 700, padded to "00700".
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.")) + QStringLiteral("%1Z").arg(utc.time().msec() * 100, 5, 10, QLatin1Char('0'));
}

}  // namespace kuldar
