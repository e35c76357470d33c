/*
 * Composes a chart's caption and formats its parts. A sample's time stamp becomes a local date,
 * which is written in the locale's own order and joined to the title and, when there is one, the
 * name. The name comes from a replaceable source shared by the whole process, or else from the
 * signed-in account.
 */
#include "app/drive/charts/ChartDescription.h"

#include "app/account/AccountManager.h"
#include "app/foundation/core/Profile.h"
#include "app/platform/StringFormat.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace kuldar {

QString ChartDescription::text(const std::optional<QString>& userName, const QString& title, const QDateTime& date,
                               const QLocale& locale) {
    const QString when = mediumDateShortTime(date, locale);
    if (userName && !userName->isEmpty())
        return formatString(QStringLiteral("%@ - %@ - %@"), {*userName, title, when});
    return formatString(QStringLiteral("%@ - %@"), {title, when});
}

// Qt knows long and short dates only; the medium one is the long one without its weekday and
// with the month's short name.
QString ChartDescription::mediumDateShortTime(const QDateTime& date, const QLocale& locale) {
    // Takes the separator along with the weekday, on whichever side it stands: "dddd, MMMM d,
    // yyyy" leaves "MMMM d, yyyy", and "d MMMM yyyy, dddd" leaves "d MMMM yyyy".
    static const QRegularExpression weekday(QStringLiteral("dddd[,.]?\\s*|[,\\s]*dddd"));
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    dateFormat.remove(weekday);
    dateFormat.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, dateFormat.trimmed()) + QStringLiteral(", ") +
           locale.toString(date, locale.timeFormat(QLocale::ShortFormat));
}

QDateTime ChartDescription::dateOfTimeStamp(double milliseconds) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Fractions of a millisecond are cut off; the sum is done in UTC, before the local offset
    // applies.
    return reference.addMSecs(qint64(milliseconds)).toLocalTime();
}

namespace {

std::function<std::optional<QString>()>& userNameSource() {
    static std::function<std::optional<QString>()> source;
    return source;
}

}  // namespace

void ChartDescription::setUserNameSource(std::function<std::optional<QString>()> source) {
    userNameSource() = std::move(source);
}

std::optional<QString> ChartDescription::currentUserName() {
    // A source that is set has the last word: when it returns no name, the account is not asked.
    if (userNameSource()) return userNameSource()();
    if (const Profile* user = AccountManager::sharedInstance().currentUser()) return user->displayName();
    return std::nullopt;
}

}  // namespace kuldar
