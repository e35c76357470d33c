#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kuldar {

// The value conversions the service's JSON needs beyond texts and numbers: colours written as hex
// text, and dates written as "yyyy-MM-dd HH:mm:ss" in GMT.
class JsonValueTransformer {
public:
    static inline const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

    // "#0085CA", "0085CA" or "0x0085CA": every "#" is dropped and the hex digits up to the first
    // other character are read; red, green and blue are its three low bytes. None without a digit.
    static std::optional<QColor> colorFromString(const QString& text);
    static QString jsonFromColor(const QColor& color);
    // None for a text in another form or a date that does not exist.
    static std::optional<QDateTime> dateFromString(const QString& text);
    static QString jsonFromDate(const QDateTime& date);
};

}  // namespace kuldar
