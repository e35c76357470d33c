#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// The line under a chart in its shared snapshot: who recorded it, what it shows and when.
class ChartDescription {
public:
    // "name - title - date", or "title - date" without a name to show.
    static QString text(const std::optional<QString>& userName, const QString& title, const QDateTime& date,
                        const QLocale& locale = QLocale());
    // The medium date and short time of the locale ("Mar 5, 2024, 2:07 PM").
    static QString mediumDateShortTime(const QDateTime& date, const QLocale& locale = QLocale());
    // A sample time stamp (milliseconds since 1 January 2001 UTC) as a local date.
    static QDateTime dateOfTimeStamp(double milliseconds);
    // The display name of the signed-in user, if any.
    static std::optional<QString> currentUserName();
    // Tests name the user themselves rather than make the account manager over the user's
    // defaults; an empty function asks the account manager again.
    static void setUserNameSource(std::function<std::optional<QString>()> source);
};

}  // namespace kuldar
