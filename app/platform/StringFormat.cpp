/*
 * Fills printf-style formats with QVariant values in one pass from left to right. formatString()
 * copies plain text, lets readPlaceholder() parse what follows a percent sign, then has convert()
 * make the text and pad() bring it to the width. Anything that does not parse is copied unchanged,
 * so a stray percent sign does no harm.
 */
#include "app/platform/StringFormat.h"

#include "app/platform/StringTable.h"

#include <cstdio>

namespace kuldar {

namespace {

struct Placeholder {
    int position = 0;  // 1-based when positional, else 0
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    QChar conversion;
    qsizetype end = 0;  // index just past the placeholder
};

// Moves `at` past the digits it reads; without a digit it returns 0 and leaves `at` where it was.
int readNumber(const QString& text, qsizetype& at) {
    int value = 0;
    while (at < text.size() && text[at].isDigit()) value = value * 10 + text[at++].digitValue();
    return value;
}

// Reads the placeholder starting at text[start] == '%'; false when it is not one we know.
bool readPlaceholder(const QString& text, qsizetype start, Placeholder& out) {
    qsizetype at = start + 1;
    const qsizetype digitsStart = at;
    const int number = readNumber(text, at);
    // Digits are a position only when a dollar sign follows, so "%2$d" gives position 2.
    if (at > digitsStart && at < text.size() && text[at] == QLatin1Char('$')) {
        out.position = number;
        ++at;
    } else {
        // The digits were flags and width after all and are read again: in "%08d" the first try
        // reads 8, the second takes 0 as the flag and 8 as the width.
        at = digitsStart;
    }
    for (; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('-')) out.leftAlign = true;
        else if (text[at] == QLatin1Char('0')) out.zeroPad = true;
        else break;
    }
    out.width = readNumber(text, at);
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        ++at;
        out.precision = readNumber(text, at);
    }
    // Length letters are skipped, since convert() reads integers as 64-bit values whatever the
    // format says.
    while (at < text.size() && (text[at] == QLatin1Char('l') || text[at] == QLatin1Char('q') || text[at] == QLatin1Char('z')))
        ++at;
    if (at >= text.size()) return false;
    out.conversion = text[at];
    out.end = at + 1;
    // "50% off" ends here with a space as conversion and is refused; the caller then copies the
    // percent sign alone and goes on behind it.
    return QStringLiteral("@sdiuf").contains(out.conversion);
}

QString convert(const Placeholder& placeholder, const QVariant& value) {
    switch (placeholder.conversion.unicode()) {
    case 'd':
    case 'i': return QString::number(value.toLongLong());
    case 'u': return QString::number(value.toULongLong());
    // printf's rounding, which the table's formats were written for (-2.25 with "%.1f" is "-2.2").
    case 'f': {
        char text[400];  // room for the largest double with 30 decimals
        // Capping the precision at 30 keeps the text within the buffer: a sign, 309 digits, the
        // point, 30 decimals and the closing null make 342 characters.
        std::snprintf(text, sizeof text, "%.*f", std::min(placeholder.precision < 0 ? 6 : placeholder.precision, 30),
                      value.toDouble());
        return QString::fromLatin1(text);
    }
    // Precision counts for "f" alone, so "%.3s" still gives the whole text.
    default: return value.toString();
    }
}

QString pad(const Placeholder& placeholder, QString text) {
    // The width is a minimum; longer text is never cut.
    if (text.size() >= placeholder.width) return text;
    if (placeholder.leftAlign) return text.leftJustified(placeholder.width);
    const bool numeric = placeholder.conversion != QLatin1Char('@') && placeholder.conversion != QLatin1Char('s');
    if (placeholder.zeroPad && numeric) {
        // Zeros go between the sign and the digits: -5 with "%05d" pads "5" to four places and
        // becomes "-0005".
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QString digits = negative ? text.mid(1) : text;
        const QString padded = digits.rightJustified(placeholder.width - (negative ? 1 : 0), QLatin1Char('0'));
        return negative ? QLatin1Char('-') + padded : padded;
    }
    return text.rightJustified(placeholder.width);
}

}  // namespace

QString formatString(const QString& format, const QVariantList& arguments) {
    QString result;
    result.reserve(format.size());
    int nextArgument = 0;
    for (qsizetype at = 0; at < format.size();) {
        if (format[at] != QLatin1Char('%')) {
            result += format[at++];
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            at += 2;
            continue;
        }
        Placeholder placeholder;
        if (!readPlaceholder(format, at, placeholder)) {
            result += format[at++];
            continue;
        }
        // Positional placeholders leave the running count alone, so in "%2$@ %@" the second one
        // takes the first argument.
        const int index = placeholder.position > 0 ? placeholder.position - 1 : nextArgument++;
        if (index < arguments.size()) result += pad(placeholder, convert(placeholder, arguments[index]));
        else result += format.mid(at, placeholder.end - at);
        at = placeholder.end;
    }
    return result;
}

QString localizedFormat(const QString& format, const QVariantList& arguments) {
    return formatString(localized(format), arguments);
}

}  // namespace kuldar
