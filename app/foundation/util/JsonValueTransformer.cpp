#include "app/foundation/util/JsonValueTransformer.h"

#include <cmath>
#include <limits>

namespace kuldar {

namespace {

int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// A component x 255 cut toward zero, as the palette's hexString writes it: stored files and the
// service read these texts. A component read from "#RRGGBB" is exactly its byte.
int byteOf(quint16 component) {
    if (component % 257 == 0) return component / 257;
    return static_cast<int>(std::trunc(component / 65535.0 * 255.0));
}

}  // namespace

std::optional<QColor> JsonValueTransformer::colorFromString(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    digits = digits.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && digits.size() > 2 && hexDigit(digits[2]) >= 0)
        digits = digits.mid(2);
    quint64 value = 0;
    qsizetype read = 0;
    for (; read < digits.size() && hexDigit(digits[read]) >= 0; ++read)
        value = std::min<quint64>(value * 16 + quint64(hexDigit(digits[read])), std::numeric_limits<quint32>::max());
    if (read == 0) return std::nullopt;
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

QString JsonValueTransformer::jsonFromColor(const QColor& color) {
    const QRgba64 rgb = color.toRgb().rgba64();
    return QString::asprintf("#%02X%02X%02X", byteOf(rgb.red()), byteOf(rgb.green()), byteOf(rgb.blue()));
}

// Read as date and time apart: read together, Qt would take them in local time first, where an
// hour skipped by a clock change does not exist.
std::optional<QDateTime> JsonValueTransformer::dateFromString(const QString& text) {
    if (text.size() != dateFormat.size() || text[10] != QLatin1Char(' ')) return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString JsonValueTransformer::jsonFromDate(const QDateTime& date) { return date.toUTC().toString(dateFormat); }

}  // namespace kuldar
