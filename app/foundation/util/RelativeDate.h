#pragma once

#include <QDateTime>
#include <QString>

namespace kuldar {

// How long ago a date was, in the few characters a list has room for: "Just Now" within a
// minute (and for dates to come), then minutes ("5m"), hours ("3h") and days ("29d"), and from 30
// days on the date itself ("Mar 04", with the year when it is not this year's). Texts come from
// the string table; dates are shown in the user's locale and time zone.
class RelativeDate {
public:
    static QString relativeDateToNow(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace kuldar
