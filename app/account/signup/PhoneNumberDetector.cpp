/*
 * Collects runs shaped like phone numbers from left to right and returns the first whose digit
 * count is within the limits.
 */
#include "app/account/signup/PhoneNumberDetector.h"

#include <QRegularExpression>

namespace kuldar {

namespace {
int digitCount(const QString& text) {
    int digits = 0;
    for (const QChar character : text)
        if (character >= u'0' && character <= u'9') ++digits;
    return digits;
}
}  // namespace

std::optional<DetectedRange> PhoneNumberDetector::firstMatch(const QString& text) {
    static const QRegularExpression candidate(QStringLiteral(R"(\+?\(?[0-9](?:[0-9 ()\-]*[0-9])?\)?)"));
    QRegularExpressionMatchIterator matches = candidate.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int digits = digitCount(match.captured());
        // In "12, 5551234" the comma splits the runs: "12" has too few digits, so the result
        // starts at 4 with length 7.
        if (digits >= minimumDigits && digits <= maximumDigits)
            return DetectedRange{int(match.capturedStart()), int(match.capturedLength()), {}};
    }
    return std::nullopt;
}

}  // namespace kuldar
