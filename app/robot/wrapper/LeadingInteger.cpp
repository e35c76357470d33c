/*
 * Matches blanks, an optional sign and digits at the start of the text, then converts the captured
 * part alone.
 */
#include "app/robot/wrapper/LeadingInteger.h"

#include <QRegularExpression>

#include <limits>

namespace kuldar {

std::int64_t leadingInteger(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto match = number.match(text);
    if (!match.hasMatch()) return 0;
    bool fits = false;
    const qlonglong value = match.captured(1).toLongLong(&fits);
    if (fits) return value;
    // Digits matched but did not fit: "-99999999999999999999" gives the minimum, without the minus
    // the maximum.
    return match.captured(1).startsWith(QLatin1Char('-')) ? std::numeric_limits<std::int64_t>::min()
                                                         : std::numeric_limits<std::int64_t>::max();
}

}  // namespace kuldar
