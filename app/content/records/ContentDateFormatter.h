#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kuldar {

// The content records' dates on the wire: "yyyy-MM-ddTHH:mm:ss.SSSSSZ" in UTC, with exactly five
// digits of the second's fraction; a text of any other form is no date. Qt's date formats know
// only three fraction digits, so the form is read here. Dates keep milliseconds: the fourth and
// fifth fraction digits are dropped when read, and written as zeros.
class ContentDateFormatter {
public:
    static std::optional<QDateTime> dateFromString(const QString& text);
    static QString stringFromDate(const QDateTime& date);
};

}  // namespace kuldar
